// A group that holds every kind of column, beside a memories folder, through the real frame:
// the item list shows its feed items and web records in column order, a chosen web record
// reaches the preview through its output template (filtered as every page is), Find Items
// reads the records and the saved items and counts them, the tree counts the records, a web
// column's new records reach the new-items window and its RSS file, the group's export holds
// its columns, and the newspaper's script form button runs the script column.
#include "tests/mainwindow/win/FrameFixture.h"

#include "columns/FeedItem.h"
#include "columns/MemoryFolder.h"
#include "columns/OutputTemplate.h"
#include "columns/RssColumn.h"
#include "columns/ScriptColumn.h"
#include "columns/Settings.h"
#include "columns/UpdateResult.h"
#include "columns/WebColumn.h"
#include "controls/win/MessageBoxLayout.h"
#include "framework/win/DialogDriver.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/ViewPane.h"
#include "resources/CommandIds.h"
#include "resources/DialogIds.h"
#include "tests/columns/WebRecords.h"

#include <string>
#include <vector>

namespace {

CItemRef Item(const std::string& title, bool unread, UnixTime32 received) {
    CItemRef item = MakeItem();
    item->SetTitle(title);
    item->SetLink("http://news.example/" + title);
    item->SetUnread(unread);
    item->SetNew(false);
    item->SetReceived(received);
    return item;
}

std::string TreeText(CMainFrame& frame, CTreeEntry* entry) {
    HTREEITEM item = frame.FeedsTreeView().ItemOf(entry);
    char text[256] = "";
    TVITEMA tv = {};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = sizeof text;
    ::SendMessageA(frame.FeedsTreeView().GetTreeCtrl(), TVM_GETITEMA, 0,
                   reinterpret_cast<LPARAM>(&tv));
    return text;
}

class FrameMixedKindsTest : public CFrameFixture {
protected:
    void SetUp() override {
        saved = g_Settings.WriteXml();
        g_Settings.twoPaneMode = 1;
        g_Settings.layoutVertical = false;
        g_Settings.memoriesVisible = true;
        g_Settings.xslStyle = "default";
        ::OleInitialize(nullptr);
        frame.Panes().Layout().Reload();
        CFrameFixture::SetUp();
        groupItems = g_Settings.groupItems;
        unreadFirst = g_Settings.unreadFirst;
        silencePopups = g_Settings.silencePopups;
        g_Settings.groupItems = CSettings::GroupItemsAll;
        g_Settings.unreadFirst = false;
        g_Settings.silencePopups = false;
        frame.AddressBox().SetOpenAddressHook(
            [this](const std::string& address) { opened.push_back(address); });

        group = new CColumnGroup;
        group->SetId(1);
        group->SetTitle("Mixed");
        frame.GetRoot().AddChild(group);
        rss = new CRssColumn;
        rss->SetId(2);
        rss->SetTitle("News");
        rss->SetItems({Item("harbour opens", true, 100), Item("old ferry", false, 50)});
        rss->Recount();
        group->AddChild(rss);
        web = TestWeb::Column(
            *group, 3,
            {{TestWeb::Record(
                  {"<b>harbour</b> page <script>alert(1)</script>", "http://pages.example/1"}),
              TestWeb::Record({"second record", "http://pages.example/2"}, false)}});
        web->SetTitle("Page");
        web->SetUrl("http://pages.example/list.html");
        web->GetSearchTemplates()[0]->SetPattern("<li>{title}</li><a>{link}</a>", 135);
        auto output = std::make_unique<COutputTemplate>();
        output->SetPattern("<p>{t0.title}</p>");
        web->AddOutputTemplate(std::move(output));
        web->Recount();
        script = new CScriptColumn;
        script->SetId(4);
        script->SetTitle("Search");
        script->SetBaseUrl("http://search.example/");
        script->SetQuery("http://search.example/find?[q]");
        group->AddChild(script);
        folder = new CMemoryFolder;
        folder->SetId(5);
        folder->SetTitle("Saved");
        frame.GetMemoriesRoot().AddChild(folder);
        folder->AddItem(Item("saved harbour note", false, 10));
        frame.FeedsTreeView().Fill();
    }
    void TearDown() override {
        g_Settings.groupItems = groupItems;
        g_Settings.unreadFirst = unreadFirst;
        g_Settings.silencePopups = silencePopups;
        CFrameFixture::TearDown();
        ::OleUninitialize();
        g_Settings.ReadXml(saved);
    }
    void Select(CTreeEntry* entry) {
        frame.FeedsTreeView().SelectEntry(entry);
        frame.ShowEntryItems(entry);
    }

    std::string saved;
    int groupItems = 0;
    bool unreadFirst = false;
    bool silencePopups = false;
    CColumnGroup* group = nullptr;
    CRssColumn* rss = nullptr;
    CWebColumn* web = nullptr;
    CScriptColumn* script = nullptr;
    CMemoryFolder* folder = nullptr;
    std::vector<std::string> opened;
};

} // namespace

TEST_F(FrameMixedKindsTest, ShowsPreviewsFindsCountsNotifiesAndExportsEveryKind) {
    // Shows: the rows stand in column order, the web records between the RSS items and the end.
    Select(group);
    CItemListView& list = frame.ItemListView();
    ASSERT_EQ(list.GetRowCount(), 4);
    EXPECT_EQ(list.ItemOfRow(0), rss->GetItems()[0].Get());
    EXPECT_EQ(list.ItemOfRow(1), rss->GetItems()[1].Get());
    EXPECT_EQ(list.WebRecordOfRow(2), web->GetSearchTemplates()[0]->GetResults()[0].get());
    EXPECT_EQ(list.WebRecordOfRow(3), web->GetSearchTemplates()[0]->GetResults()[1].get());
    // Unread first sorts across the kinds.
    g_Settings.unreadFirst = true;
    list.Refill();
    EXPECT_EQ(list.ItemOfRow(0), rss->GetItems()[0].Get());
    EXPECT_EQ(list.WebRecordOfRow(1), web->GetSearchTemplates()[0]->GetResults()[0].get());
    EXPECT_EQ(list.ItemOfRow(2), rss->GetItems()[1].Get());
    g_Settings.unreadFirst = false;
    list.Refill();

    // Previews: the web record's page comes from its output template, cleaned of scripts, and
    // its link reaches the address box.
    list.SelectOnly(2);
    EXPECT_EQ(frame.AddressBox().GetAddressText(), "http://pages.example/1");
    FrameFixture::Pump(20);
    const std::string shown = frame.PreviewPane().GetShownContent();
    EXPECT_NE(shown.find("<b>harbour</b> page"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("script"), std::string::npos) << shown;
    EXPECT_EQ(frame.PreviewPane().GetPageLink(), "http://pages.example/1");
    list.SelectOnly(0);
    FrameFixture::Pump(20);
    EXPECT_NE(frame.PreviewPane().GetShownContent(), shown);

    // Counts: the tree counts the web column's records like any column's items.
    EXPECT_EQ(TreeText(frame, web), "Page (1/2)");
    EXPECT_EQ(TreeText(frame, rss), "News (1/2)");

    // Filters: Find Items reads feed items, web records and saved items, and counts them all.
    {
        CDialogDriver driver([](CDialogDriver::Dialog& d) {
            d.SetText(IDC_FIND_TEXT, "harbour");
            d.Click(IDOK);
        });
        frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_NEWSPAPER, 0), 0);
        frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_ACCEL_FIND_ITEMS, 0), 0);
        EXPECT_EQ(driver.DialogsSeen(), 1);
    }
    EXPECT_EQ(GetCurrentViewPane(), &frame.Searches().FilterView());
    ASSERT_EQ(list.GetRowCount(), 3);
    EXPECT_EQ(list.ItemOfRow(0), rss->GetItems()[0].Get());
    EXPECT_EQ(list.WebRecordOfRow(1), web->GetSearchTemplates()[0]->GetResults()[0].get());
    EXPECT_EQ(list.ItemOfRow(2), folder->GetItems()[0].Get());
    EXPECT_NE(frame.Searches().GetItemListTitle().find("harbour(3)"), std::string::npos)
        << frame.Searches().GetItemListTitle();

    // Notifies: a web update with new records reaches the new-items window and the RSS file.
    const std::string file = data.File("page.xml");
    web->SetAutosaveFile(file);
    web->SetActions(true, false, false, false, false, false);
    web->SetSound(false);
    web->GetSearchTemplates()[0]->GetResults()[0]->SetNew(true);
    web->Recount();
    ASSERT_NE(frame.NewItems().NotifyPopup(), nullptr);
    const std::size_t entries = frame.NewItems().NotifyPopup()->GetEntryCount();
    web->SetUpdateState(CColumn::RUNNING);
    web->OnUpdateDone(ResultOk);
    web->SetUpdateState(CColumn::IDLE);
    FrameFixture::Pump(50);
    EXPECT_EQ(frame.NewItems().NotifyPopup()->GetEntryCount(), entries + 1);
    const std::string saved = TestSupport::ReadFile(file);
    EXPECT_NE(saved.find("<link>http://pages.example/1</link>"), std::string::npos) << saved;

    // Exports: the group's set holds its RSS and web columns; script columns are never
    // written to a column file.
    const std::string set = data.File("mixed.xml");
    ASSERT_TRUE(frame.Exchange().ExportSetFile(set, group));
    const std::string text = TestSupport::ReadFile(set);
    EXPECT_NE(text.find("<column type='rss'"), std::string::npos) << text;
    EXPECT_NE(text.find("<column version=\"1.35\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<pattern><![CDATA["), std::string::npos) << text;
    EXPECT_EQ(text.find("Search"), std::string::npos) << text;
}

TEST_F(FrameMixedKindsTest, TheScriptFormButtonRunsTheSelectedScriptColumn) {
    Select(script);
    // A field still empty: the site's own page opens instead.
    frame.SendMessage(UWM_RUNSCRIPTCOLUMN, 0, 0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "http://search.example/");
    EXPECT_EQ(script->GetUpdateState(), CColumn::IDLE);
    // Every field has its value: the column is queued for its update.
    ASSERT_TRUE(script->SetParameterValue("q", "harbour"));
    frame.SendMessage(UWM_RUNSCRIPTCOLUMN, 0, 0);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(script->GetUpdateState(), CColumn::QUEUED);
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_STOP_ALL, 0), 0);
    EXPECT_EQ(script->GetUpdateState(), CColumn::IDLE);
    // Another selection: the button does nothing.
    Select(rss);
    frame.SendMessage(UWM_RUNSCRIPTCOLUMN, 0, 0);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(rss->GetUpdateState(), CColumn::IDLE);
}

// "Save Feed" on a script column says that such a column has no column file and asks for no
// file (before, it wrote an empty ".clm" and said nothing); on a web column it asks where to
// save.
TEST_F(FrameMixedKindsTest, SaveFeedRefusesTheScriptColumnWithItsMessage) {
    for (int command : {ID_SAVE_FEED, ID_SAVE_RSS_FEED}) {
        Select(script);
        std::vector<std::string> seen;
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            seen.push_back(d.Caption() + ": " + d.Text(IDMBTEXT));
            d.Click(d.Caption() == "error" ? IDOK : IDCANCEL);
        });
        frame.SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
        EXPECT_EQ(seen, (std::vector<std::string>{"error: A script column comes from its script "
                                                  "file and cannot be saved as a column file."}))
            << command;
    }
    Select(web);
    int fileDialogs = 0;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        fileDialogs += d.Caption() == "error" ? 0 : 1;
        d.Click(IDCANCEL);
    });
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_SAVE_FEED, 0), 0);
    EXPECT_EQ(fileDialogs, 1);
}
