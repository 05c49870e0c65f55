// The frame's support commands on a real frame: the layouts, the split, the view toggles and
// the maximised preview as the panes show them; Tab moving the focus; the address box (typed
// addresses from the registry, Enter and "Go to url", Copy while it has the focus); the view
// filters and Find Items' view in the item list; the item clipboard copy; Mark All Read; the
// styles; the start-up shortcut. A screenshot of a layout other than the default goes to
// build/<tree>/screenshots/ for review.
#include "tests/mainwindow/win/FrameFixture.h"

#include "columns/AggregateColumn.h"
#include "columns/FeedChannel.h"
#include "columns/FeedItem.h"
#include "columns/MemoryFolder.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "foundation/DateTime.h"
#include "foundation/Environment.h"
#include "foundation/win/Registry.h"
#include "framework/win/DialogDriver.h"
#include "resources/DialogIds.h"
#include "mainwindow/TypedUrls.h"
#include "resources/MainFrameIds.h"
#include "tests/controls/win/ScreenShot.h"
#include "tests/mainwindow/TestColumn.h"

#include <objbase.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// What a menu draws of an entry's text: "&&" is one "&", a single "&" marks the next letter
// as the mnemonic and is not drawn.
std::string AsMenuShowsIt(const std::string& entry) {
    std::string shown;
    for (std::size_t i = 0; i < entry.size(); ++i) {
        if (entry[i] == '&' && ++i >= entry.size())
            break;
        shown += entry[i];
    }
    return shown;
}

void Command(CMainFrame& frame, int id) {
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

bool Visible(HWND window) {
    return window && ::IsWindowVisible(window);
}

std::string ClipboardText() {
    std::string text;
    if (!::OpenClipboard(nullptr))
        return text;
    if (HANDLE h = ::GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(::GlobalLock(h));
        ::GlobalUnlock(h);
    }
    ::CloseClipboard();
    return text;
}

UINT FirstClipboardFormat() {
    UINT format = 0;
    if (::OpenClipboard(nullptr)) {
        format = ::EnumClipboardFormats(0);
        ::CloseClipboard();
    }
    return format;
}

RECT ScreenRect(HWND window) {
    RECT rc = {};
    ::GetWindowRect(window, &rc);
    return rc;
}

CItemRef Item(const std::string& title, const std::string& link, UnixTime32 age, bool unread) {
    CItemRef item = MakeItem();
    item->SetTitle(title);
    item->SetLink(link);
    item->SetReceived(CurrentUnixTime() - age);
    item->SetUnread(unread);
    return item;
}

int UnreadItems(const CRssColumn& column) {
    int unread = 0;
    for (const CItemRef& item : column.GetItems())
        unread += item->IsUnread() ? 1 : 0;
    return unread;
}

class FrameSupportTest : public CFrameFixture {
protected:
    void SetUp() override {
        saved = g_Settings.WriteXml();
        g_Settings.twoPaneMode = 1;
        g_Settings.layoutVertical = false;
        g_Settings.memoriesVisible = true;
        g_Settings.xslStyle = "default";
        ::OleInitialize(nullptr);
        // The browser's typed addresses, which the address box is filled with.
        WriteRegistryString(HKEY_CURRENT_USER, kTypedUrlsKey, "url1", "http://first.example/");
        WriteRegistryString(HKEY_CURRENT_USER, kTypedUrlsKey, "url2", "http://second.example/");
        frame.Panes().Layout().Reload();
        CFrameFixture::SetUp();
        frame.AddressBox().SetOpenAddressHook(
            [this](const std::string& address) { opened.push_back(address); });
    }
    void TearDown() override {
        CFrameFixture::TearDown();
        ::RegDeleteKeyA(HKEY_CURRENT_USER, kTypedUrlsKey);
        ::OleUninitialize();
        g_Settings.ReadXml(saved);
    }

    CRssColumn* AddFeed(int id, const std::string& title, std::vector<CItemRef> items) {
        auto* column = Add<CRssColumn>(id);
        column->SetTitle(title);
        column->SetItems(std::move(items));
        return column;
    }
    void Select(CTreeEntry* entry) {
        frame.FeedsTreeView().Fill();
        frame.FeedsTreeView().SelectEntry(entry);
        frame.ShowEntryItems(entry);
    }
    HWND Newspaper() { return frame.NewspaperPane().GetHostWindow(); }
    HWND Preview() { return frame.PreviewPane().GetHostWindow(); }

    // The settings this frame changes go back to what they were for the next test.
    std::string saved;
    std::vector<std::string> opened;
};

} // namespace

TEST_F(FrameSupportTest, LayoutCommandsSwapThePanesAndKeepTheChoice) {
    ASSERT_TRUE(Visible(frame.ItemListView()));
    ASSERT_FALSE(Visible(Newspaper()));
    struct Step {
        int command;
        bool threePanel;
    } const steps[] = {
        {ID_VIEW_NEWSPAPER, false},  {ID_VIEW_NEWSPAPER, false},   {ID_ACCEL_THREE_PANEL, true},
        {ID_ACCEL_NEWSPAPER, false}, {ID_TOOLBAR_NEWSPAPER, true}, {ID_TOOLBAR_NEWSPAPER, false},
        {ID_VIEW_THREE_PANEL, true},
    };
    for (const Step& s : steps) {
        Command(frame, s.command);
        EXPECT_EQ(frame.Panes().Layout().IsThreePanel(), s.threePanel) << s.command;
        EXPECT_EQ(g_Settings.twoPaneMode, s.threePanel ? 1 : 0) << s.command;
        EXPECT_EQ(Visible(frame.ItemListView()), s.threePanel) << s.command;
        EXPECT_EQ(Visible(Preview()), s.threePanel) << s.command;
        EXPECT_EQ(Visible(Newspaper()), !s.threePanel) << s.command;
        EXPECT_TRUE(Visible(frame.FeedsTreeView())) << s.command;
    }
}

TEST_F(FrameSupportTest, SplitsPlaceTheItemListOverOrBesideThePreview) {
    Command(frame, ID_VIEW_SPLIT_VERTICAL);
    EXPECT_TRUE(g_Settings.layoutVertical);
    RECT list = ScreenRect(frame.ItemListView());
    RECT preview = ScreenRect(Preview());
    EXPECT_LE(list.right, preview.left);
    EXPECT_EQ(list.top, preview.top);

    Command(frame, ID_VIEW_SPLIT_HORIZONTAL);
    EXPECT_FALSE(g_Settings.layoutVertical);
    list = ScreenRect(frame.ItemListView());
    preview = ScreenRect(Preview());
    EXPECT_LE(list.bottom, preview.top);
    EXPECT_EQ(list.left, preview.left);
}

TEST_F(FrameSupportTest, MaximisedPreviewCollapsesTheTreeAndTheListAndGivesThemBack) {
    const RECT treeBefore = ScreenRect(frame.FeedsTreeView());
    const RECT listBefore = ScreenRect(frame.ItemListView());
    Command(frame, ID_ACCEL_MAXIMIZE_PREVIEW);
    EXPECT_TRUE(frame.Panes().Layout().IsPreviewMaximized());
    EXPECT_FALSE(Visible(frame.FeedsTreeView()));
    EXPECT_FALSE(Visible(frame.ItemListView()));
    EXPECT_TRUE(Visible(Preview()));

    Command(frame, ID_MAXIMIZE_PREVIEW);
    EXPECT_FALSE(frame.Panes().Layout().IsPreviewMaximized());
    const RECT treeAfter = ScreenRect(frame.FeedsTreeView());
    const RECT listAfter = ScreenRect(frame.ItemListView());
    EXPECT_EQ(treeAfter.right - treeAfter.left, treeBefore.right - treeBefore.left);
    EXPECT_EQ(listAfter.bottom - listAfter.top, listBefore.bottom - listBefore.top);
    EXPECT_TRUE(Visible(frame.ItemListView()));
}

TEST_F(FrameSupportTest, MemoriesAndDescriptionsToggle) {
    ASSERT_TRUE(Visible(frame.MemoriesTreeView()));
    Command(frame, ID_ACCEL_MEMORIES);
    EXPECT_FALSE(g_Settings.memoriesVisible);
    EXPECT_FALSE(Visible(frame.MemoriesTreeView()));
    Command(frame, ID_VIEW_MEMORIES);
    EXPECT_TRUE(Visible(frame.MemoriesTreeView()));
    const bool descriptions = g_Settings.descShow;
    Command(frame, ID_ACCEL_DESCRIPTIONS);
    EXPECT_NE(g_Settings.descShow, descriptions);
}

TEST_F(FrameSupportTest, TabMovesTheFocusThroughTheShownPanes) {
    HWND tree = frame.FeedsTreeView().GetTreeCtrl();
    auto tab = [&] {
        MSG msg = {::GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
        return frame.PreTranslateMessage(&msg);
    };
    auto inside = [](HWND window) {
        HWND focus = ::GetFocus();
        return focus && (focus == window || ::IsChild(window, focus));
    };
    ::SetFocus(tree);
    ASSERT_TRUE(inside(frame.FeedsTreeView()));
    EXPECT_TRUE(tab());
    EXPECT_TRUE(inside(frame.ItemListView()));
    EXPECT_TRUE(tab());
    EXPECT_TRUE(inside(Preview()));
    EXPECT_TRUE(tab());
    EXPECT_TRUE(inside(frame.FeedsTreeView()));

    // The newspaper has no item list: from the tree straight to its page.
    Command(frame, ID_VIEW_NEWSPAPER);
    ::SetFocus(tree);
    EXPECT_TRUE(tab());
    EXPECT_TRUE(inside(Newspaper()));
}

TEST_F(FrameSupportTest, AddressBoxHoldsTypedAddressesAndOpensWhatIsTyped) {
    HWND box = frame.AddressBox().AddressBox();
    ASSERT_TRUE(box);
    char cls[64] = {};
    ::GetClassNameA(box, cls, sizeof cls);
    EXPECT_STREQ(cls, "ComboBoxEx32");
    EXPECT_EQ(::GetDlgCtrlID(box), ID_ADDRESS_BOX);
    EXPECT_EQ(::SendMessageA(box, CB_GETCOUNT, 0, 0), 2);

    frame.AddressBox().SetAddressText("  http://typed.example/page  ");
    Command(frame, ID_GO_TO_URL);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "http://typed.example/page");

    // Enter in the box (the end of its edit), only when the text changed.
    NMCBEENDEDITA end = {};
    end.hdr.hwndFrom = box;
    end.hdr.idFrom = ID_ADDRESS_BOX;
    end.hdr.code = CBEN_ENDEDITA;
    end.fChanged = TRUE;
    end.iWhy = CBENF_RETURN;
    lstrcpynA(end.szText, "http://second.example/", sizeof end.szText);
    ::SendMessageA(::GetParent(box), WM_NOTIFY, ID_ADDRESS_BOX, reinterpret_cast<LPARAM>(&end));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], "http://second.example/");
    end.fChanged = FALSE;
    ::SendMessageA(::GetParent(box), WM_NOTIFY, ID_ADDRESS_BOX, reinterpret_cast<LPARAM>(&end));
    end.fChanged = TRUE;
    end.iWhy = CBENF_KILLFOCUS;
    ::SendMessageA(::GetParent(box), WM_NOTIFY, ID_ADDRESS_BOX, reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(opened.size(), 2u);

    // Copy with the focus in the box copies the box's text, not the page's selection.
    frame.AddressBox().SetAddressText("http://copied.example/");
    HWND edit = frame.AddressBox().AddressBoxEdit();
    ASSERT_TRUE(edit);
    ::SetFocus(edit);
    ::SendMessageA(edit, EM_SETSEL, 0, -1);
    Command(frame, ID_ACCEL_COPY);
    EXPECT_EQ(ClipboardText(), "http://copied.example/");
    // The box's editing keys stay its own, though some are accelerators of the blog editor.
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    for (UINT key : {UINT('X'), UINT('Z'), UINT('A'), UINT('V')}) {
        MSG msg = {edit, WM_KEYDOWN, key, 0, 0, {0, 0}};
        EXPECT_FALSE(frame.PreTranslateMessage(&msg)) << key;
    }
    MSG enter = {edit, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_FALSE(frame.PreTranslateMessage(&enter));
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
}

TEST_F(FrameSupportTest, ViewFiltersAndFindResultsFillTheItemList) {
    CRssColumn* a = AddFeed(1, "A",
                            {Item("recent", "http://a.example/1", 60, true),
                             Item("older", "http://a.example/2", 7200, true)});
    AddFeed(2, "B", {Item("b recent", "http://b.example/1", 30, false)});
    Select(a);
    Command(frame, ID_VIEW_NEWSPAPER);
    Command(frame, ID_ACCEL_FILTER_1); // all for the last hour
    EXPECT_TRUE(frame.Panes().Layout().IsThreePanel());
    EXPECT_EQ(GetCurrentViewPane(), &frame.Searches().FilterView());
    EXPECT_EQ(frame.ItemListView().GetRowCount(), 2);
    EXPECT_EQ(frame.Searches().GetItemListTitle(), "All for last hour");

    Command(frame, ID_FILTER_UNREAD_DAY);
    EXPECT_EQ(frame.ItemListView().GetRowCount(), 2);
    Command(frame, ID_FILTER_FLAGGED);
    EXPECT_EQ(frame.ItemListView().GetRowCount(), 0);

    // A selection in the tree shows the entry again.
    Select(a);
    EXPECT_NE(GetCurrentViewPane(), &frame.Searches().FilterView());
    EXPECT_EQ(frame.ItemListView().GetRowCount(), 2);
}

TEST_F(FrameSupportTest, CopyItemPutsTitleAndLinkAndMarkAllReadReadsTheColumn) {
    CRssColumn* a = AddFeed(1, "A",
                            {Item("First item", "http://a.example/1", 60, true),
                             Item("Second", "http://a.example/2", 60, true)});
    Select(a);
    ASSERT_EQ(frame.ItemListView().GetRowCount(), 2);
    CItemListView& list = frame.ItemListView();
    // The list selects its first row when filled: a click on the second changes it.
    const RECT row = list.GetRowRect(1);
    int x = row.left;
    for (int c = 0; c < CItemListView::COL_TITLE; ++c)
        if (list.IsColumnShown(c))
            x += list.GetColumnWidth(c);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                     MAKELPARAM(x + 4, row.top + list.GetRowHeight() / 2));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x + 4, row.top + list.GetRowHeight() / 2));
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{1});
    // The selected item's address shows in the address box; activating it opens it.
    EXPECT_EQ(frame.AddressBox().GetAddressText(), "http://a.example/2");
    NMITEMLIST activated = {};
    activated.hdr = {frame.ItemListView(), 0, static_cast<UINT>(ILN_LDBLCLICK)};
    activated.row = 0;
    frame.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&activated));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "http://a.example/1");
    Command(frame, ID_COPY_ITEM);
    EXPECT_EQ(ClipboardText(), "Second\r\nhttp://a.example/2");
    // A Western system: the text comes first (a locale entry only on Cyrillic ones).
    EXPECT_EQ(FirstClipboardFormat(), static_cast<UINT>(CF_TEXT));

    EXPECT_EQ(UnreadItems(*a), 2);
    Command(frame, ID_ACCEL_MARK_ALL_READ);
    EXPECT_EQ(UnreadItems(*a), 0);
    Command(frame, ID_MARK_ALL_UNREAD);
    EXPECT_EQ(UnreadItems(*a), 2);
}

TEST_F(FrameSupportTest, FindItemsShowsTheMatchesOfEveryColumnUnderTheirTitle) {
    AddFeed(1, "A",
            {Item("Tarnwick harbour opens", "http://a.example/1", 60, true),
             Item("Weather", "http://a.example/2", 60, true)});
    AddFeed(2, "B", {Item("Ferry to Tarnwick", "http://b.example/1", 60, false)});
    Command(frame, ID_VIEW_NEWSPAPER);
    CDialogDriver driver([](CDialogDriver::Dialog& d) {
        d.SetText(IDC_FIND_TEXT, "tarnwick");
        d.Click(IDOK);
    });
    Command(frame, ID_ACCEL_FIND_ITEMS);
    EXPECT_TRUE(frame.Panes().Layout().IsThreePanel());
    EXPECT_EQ(GetCurrentViewPane(), &frame.Searches().FilterView());
    EXPECT_EQ(frame.ItemListView().GetRowCount(), 2);
    EXPECT_EQ(frame.Searches().GetItemListTitle(), "Search results tarnwick(2)");

    // An empty text finds nothing and changes nothing.
    CDialogDriver empty([](CDialogDriver::Dialog& d) {
        d.SetText(IDC_FIND_TEXT, "");
        d.Click(IDOK);
    });
    Command(frame, ID_FIND_ITEMS);
    EXPECT_EQ(frame.Searches().GetItemListTitle(), "Search results tarnwick(2)");
}

// A click on a feed after Find Items leaves the search: the items it found are no longer
// held by it (they held every old copy of themselves that updates had since replaced).
TEST_F(FrameSupportTest, LeavingASearchLetsGoOfTheItemsItFound) {
    CItemRef found = Item("Tarnwick harbour opens", "http://a.example/1", 60, true);
    AddFeed(1, "A", {found, Item("Weather", "http://a.example/2", 60, true)});
    CRssColumn* b = AddFeed(2, "B", {Item("Ferry news", "http://b.example/1", 60, true)});
    const long before = found.UseCount();
    CDialogDriver driver([](CDialogDriver::Dialog& d) {
        d.SetText(IDC_FIND_TEXT, "tarnwick");
        d.Click(IDOK);
    });
    Command(frame, ID_ACCEL_FIND_ITEMS);
    ASSERT_EQ(frame.ItemListView().GetRowCount(), 1);
    EXPECT_GT(found.UseCount(), before);
    Select(b);
    EXPECT_EQ(frame.ItemListView().GetRowCount(), 1);
    EXPECT_FALSE(frame.Searches().FilterView().HasShownItems());
    EXPECT_EQ(found.UseCount(), before);
}

// After Find Items the newspaper shows the items found, and its mark-read timer marks those
// alone: a search that found nothing, or one item, leaves every other item as it was.
TEST_F(FrameSupportTest, TheNewspaperOfASearchMarksOnlyWhatItFound) {
    g_Settings.markReadEnabled = true;
    g_Settings.markReadSeconds = 1;
    CRssColumn* a = AddFeed(1, "A",
                            {Item("Tarnwick harbour opens", "http://a.example/1", 60, true),
                             Item("Weather", "http://a.example/2", 60, true)});
    CRssColumn* b = AddFeed(2, "B", {Item("Ferry news", "http://b.example/1", 60, true)});
    auto unread = [&] {
        std::string marks;
        for (CRssColumn* feed : {a, b})
            for (const CItemRef& item : feed->GetItems())
                marks += item->IsUnread() ? 'u' : 'r';
        return marks;
    };
    for (const char* text : {"nowhere at all", "tarnwick"}) {
        SCOPED_TRACE(text);
        CDialogDriver driver([text](CDialogDriver::Dialog& d) {
            d.SetText(IDC_FIND_TEXT, text);
            d.Click(IDOK);
        });
        Command(frame, ID_ACCEL_FIND_ITEMS);
        ASSERT_EQ(GetCurrentViewPane(), &frame.Searches().FilterView());
        Command(frame, ID_VIEW_NEWSPAPER);
        FrameFixture::Pump(1800);
        EXPECT_EQ(unread(), std::string(text[0] == 't' ? "ruu" : "uuu"));
        const std::string& page = frame.NewspaperPane().GetPage();
        EXPECT_EQ(page.find("Weather"), std::string::npos);
        EXPECT_EQ(page.find("Ferry news"), std::string::npos);
        Command(frame, ID_VIEW_THREE_PANEL);
    }
    g_Settings.markReadEnabled = false;
}

// Every road that marks many items at once (Mark All Read and UnRead of a group, Ctrl+M and
// Ctrl+U, the selected rows of the list, the newspaper's mark-read of a group and of Find's
// results) is one notice to the frame: a filter over the group's feeds hears it once, not
// once per feed. And every count
// follows the items: the filter's (a saved search over the feeds, "Saffron watch"), the
// feeds' and the group's, with deleted items never counted nor marked unread.
TEST_F(FrameSupportTest, BulkMarksAreOneNoticeAndEveryCountFollowsTheItems) {
    g_Settings.markReadEnabled = true;
    g_Settings.markReadSeconds = 3600; // the test runs the newspaper's step itself
    auto* group = new CColumnGroup;
    group->SetId(10);
    group->SetTitle("Big");
    frame.GetRoot().AddChild(group);
    std::vector<CRssColumn*> feeds;
    std::vector<const CTreeEntry*> watched;
    for (int f = 0; f < 3; ++f) {
        auto* feed = new CRssColumn;
        feed->SetId(11 + f);
        feed->SetTitle("Feed " + std::to_string(f));
        std::vector<CItemRef> items;
        for (int i = 0; i < 4; ++i)
            items.push_back(Item((i % 2 ? "Saffron harvest " : "Weather ") + std::to_string(i),
                                 "http://f" + std::to_string(f) + ".example/" + std::to_string(i),
                                 60 + i, true));
        feed->SetItems(items);
        feed->Recount();
        group->AddChild(feed);
        feeds.push_back(feed);
        watched.push_back(feed);
    }
    // The user deleted an item of the first feed, and one the filter shows.
    for (int i : {0, 1})
        feeds[0]->ChangeItem(feeds[0]->GetItems()[i], [](CFeedItem& item) {
            item.SetDeleted(true);
            item.SetUnread(false);
        });
    auto* filter = new CAggregateColumn;
    filter->SetId(20);
    filter->SetTitle("Saffron watch");
    CTextPredicate predicate;
    predicate.SetPattern("saffron");
    filter->SetPredicate(predicate);
    frame.GetRoot().AddChild(filter);
    filter->SetSources({feeds.begin(), feeds.end()});
    auto* listener = Add<CWatchingTestColumn>(30, watched);

    // What the items say: unread and shown (not deleted) items of an entry's own.
    auto filterUnread = [&] {
        int unread = 0;
        for (const CShownItem& item : filter->GetShownItems())
            unread += item.IsUnread() && !item.IsDeleted() ? 1 : 0;
        return unread;
    };
    auto expectCountsFollowTheItems = [&] {
        EXPECT_EQ(filter->GetUnreadCount(), filterUnread());
        EXPECT_LE(filter->GetUnreadCount(), filter->GetItemCount());
        int groupUnread = 0;
        for (CRssColumn* feed : feeds) {
            int unread = 0;
            for (const CItemRef& item : feed->GetItems()) {
                EXPECT_FALSE(item->IsDeleted() && item->IsUnread()) << item->GetTitle();
                unread += item->IsUnread() ? 1 : 0;
            }
            EXPECT_EQ(feed->GetUnreadCount(), unread) << feed->GetTitle();
            EXPECT_LE(feed->GetUnreadCount(), feed->GetItemCount()) << feed->GetTitle();
            groupUnread += unread;
        }
        EXPECT_EQ(group->GetUnreadCount(), groupUnread);
        EXPECT_LE(group->GetUnreadCount(), group->GetItemCount());
    };
    auto expectOneNotice = [&](int code) {
        EXPECT_EQ(listener->hints, std::vector<int>{code});
        listener->hints.clear();
    };
    ASSERT_EQ(filter->GetItemCount(), 5);

    Select(group);
    Command(frame, ID_MARK_ALL_UNREAD);
    expectOneNotice(HINT_ALL_UNREAD);
    expectCountsFollowTheItems();
    EXPECT_EQ(group->GetUnreadCount(), 10);
    EXPECT_EQ(filter->GetUnreadCount(), 5);

    Command(frame, ID_ACCEL_MARK_ALL_READ); // Ctrl+M
    expectOneNotice(HINT_ALL_READ);
    expectCountsFollowTheItems();
    EXPECT_EQ(filter->GetUnreadCount(), 0);

    Command(frame, ID_ACCEL_UNDERLINE); // Ctrl+U, the editor closed
    expectOneNotice(HINT_ALL_UNREAD);
    expectCountsFollowTheItems();
    EXPECT_EQ(filter->GetUnreadCount(), 5);

    // Every row of the group's list selected, then marked read and unread from the list.
    CItemListView& list = frame.ItemListView();
    ASSERT_EQ(list.GetRowCount(), 10);
    for (int row = 0; row < list.GetRowCount(); ++row)
        list.SetRowSelected(row, true);
    Command(frame, ID_MARK_ITEM_READ);
    FrameFixture::Pump(50); // a notice posted would arrive by now
    expectOneNotice(HINT_SELECTED_READ);
    expectCountsFollowTheItems();
    EXPECT_EQ(group->GetUnreadCount(), 0);
    EXPECT_EQ(filter->GetUnreadCount(), 0);
    Command(frame, ID_MARK_ITEM_UNREAD);
    FrameFixture::Pump(50);
    expectOneNotice(HINT_SELECTED_UNREAD);
    expectCountsFollowTheItems();
    EXPECT_EQ(filter->GetUnreadCount(), 5);

    // The newspaper of the group marks every shown item read.
    Command(frame, ID_VIEW_NEWSPAPER);
    Select(group);
    ASSERT_TRUE(frame.NewspaperPane().GetShownState().IsMarkReadArmed());
    frame.NewspaperPane().OnMarkReadTimer();
    expectOneNotice(HINT_SELECTED_READ);
    expectCountsFollowTheItems();
    EXPECT_EQ(group->GetUnreadCount(), 0);
    EXPECT_EQ(filter->GetUnreadCount(), 0);
    Command(frame, ID_VIEW_THREE_PANEL);

    // Find, then the newspaper of what it found: the filter follows these marks too.
    Select(group);
    Command(frame, ID_ACCEL_UNDERLINE);
    listener->hints.clear();
    EXPECT_EQ(filter->GetUnreadCount(), 5);
    {
        CDialogDriver driver([](CDialogDriver::Dialog& d) {
            d.SetText(IDC_FIND_TEXT, "saffron");
            d.Click(IDOK);
        });
        Command(frame, ID_ACCEL_FIND_ITEMS);
    }
    Command(frame, ID_VIEW_NEWSPAPER);
    ASSERT_TRUE(frame.NewspaperPane().GetShownState().IsMarkReadArmed());
    frame.NewspaperPane().OnMarkReadTimer();
    expectOneNotice(HINT_SELECTED_READ);
    expectCountsFollowTheItems();
    EXPECT_EQ(filter->GetUnreadCount(), 0);
    EXPECT_EQ(group->GetUnreadCount(), 5); // the weather items were not found
    Command(frame, ID_VIEW_THREE_PANEL);
    g_Settings.markReadEnabled = false;
}

TEST_F(FrameSupportTest, DoubleClickOrCtrlEnterOpensTheEntrysPage) {
    CRssColumn* a = AddFeed(1, "A", {Item("x", "http://a.example/1", 60, true)});
    CFeedChannel channel;
    channel.SetLink("http://site.example/");
    a->SetChannel(channel);
    Select(a);
    NMHDR click = {frame.FeedsTreeView().GetTreeCtrl(), 0, static_cast<UINT>(NM_DBLCLK)};
    ::SendMessageA(frame.FeedsTreeView(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "http://site.example/");

    ::SetFocus(frame.FeedsTreeView().GetTreeCtrl());
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    MSG msg = {::GetFocus(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_TRUE(frame.PreTranslateMessage(&msg));
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], "http://site.example/");
}

TEST_F(FrameSupportTest, StatusLineShowsMenuHelpAndTheShownPagesTexts) {
    HWND status = frame.StatusBar();
    frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_APP_EXIT, MF_STRING), 1);
    EXPECT_TRUE(::SendMessageA(status, SB_ISSIMPLE, 0, 0));
    frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_FALSE(::SendMessageA(status, SB_ISSIMPLE, 0, 0));

    // A page that is not shown says nothing.
    frame.SendMessage(UWM_BROWSERSTATUS, reinterpret_cast<WPARAM>("Done loading"),
                      reinterpret_cast<LPARAM>(Newspaper()));
    EXPECT_NE(frame.StatusBar().GetPaneText(ID_PANE_INFO), "Done loading");
    frame.SendMessage(UWM_BROWSERSTATUS, reinterpret_cast<WPARAM>("Done loading"),
                      reinterpret_cast<LPARAM>(Preview()));
    EXPECT_EQ(frame.StatusBar().GetPaneText(ID_PANE_INFO), "Done loading");
}

TEST_F(FrameSupportTest, ToMemoriesKeepsACopyOfTheSelectedItem) {
    auto* group = new CColumnGroup;
    group->SetTitle("Saved");
    frame.GetMemoriesRoot().AddChild(group);
    auto* first = new CMemoryFolder;
    first->SetTitle("Reading");
    group->AddChild(first);
    auto* second = new CMemoryFolder;
    second->SetTitle("Tom & Jerry && &#x202E;"); // typed by the user: shown as typed
    frame.GetMemoriesRoot().AddChild(second);
    ASSERT_EQ(frame.Memories().MemoriesFolders().size(), 2u);

    // The menus list the folders in the same order as the commands count them.
    HMENU menu = ::CreatePopupMenu();
    EXPECT_EQ(frame.Memories().FillMemoriesMenu(menu, ID_ITEM_TO_MEMORIES_FIRST), 2);
    char text[64] = {};
    ::GetMenuStringA(menu, ID_ITEM_TO_MEMORIES_FIRST + 1, text, sizeof text, MF_BYCOMMAND);
    EXPECT_EQ(AsMenuShowsIt(text), frame.Memories().MemoriesFolders()[1]->GetTitle());
    ::DestroyMenu(menu);

    CRssColumn* a = AddFeed(1, "A", {Item("Keep me", "http://a.example/1", 60, true)});
    Select(a);
    ASSERT_EQ(frame.ItemListView().GetRowCount(), 1);
    CMemoryFolder* target = frame.Memories().MemoriesFolders()[1];
    Command(frame, ID_ITEM_TO_MEMORIES_FIRST + 1);
    const std::vector<CItemRef> kept = target->GetItems();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->GetTitle(), "Keep me");
    // The column's own item is untouched: still unread, not the same object.
    EXPECT_NE(kept[0].Get(), a->GetItems()[0].Get());
    EXPECT_TRUE(a->GetItems()[0]->IsUnread());
    // A folder past the end: nothing.
    Command(frame, ID_ITEM_TO_MEMORIES_FIRST + 2);
    EXPECT_EQ(target->GetItems().size(), 1u);
    EXPECT_TRUE(frame.Memories().MemoriesFolders()[0]->GetItems().empty());
}

TEST_F(FrameSupportTest, StylesComeFromTheStyleFolder) {
    const std::vector<std::string> styles = frame.Styles().ListStyles();
    ASSERT_FALSE(styles.empty());
    for (const std::string& name : styles)
        EXPECT_EQ(name.find('.'), std::string::npos) << name;
    Command(frame, ID_STYLE_FIRST + static_cast<int>(styles.size()) - 1);
    EXPECT_EQ(g_Settings.xslStyle, styles.back());
    Command(frame, ID_STYLE_FIRST + static_cast<int>(styles.size())); // past the end: nothing
    EXPECT_EQ(g_Settings.xslStyle, styles.back());
    Command(frame, ID_STYLE_DEFAULT);
    EXPECT_EQ(g_Settings.xslStyle, "default");
}

TEST_F(FrameSupportTest, StartupShortcutIsMadeAndRemoved) {
    TestSupport::TempDir startup;
    const std::string link = startup.Path() + "\\Glimmerpost.lnk";
    g_Settings.launchOnStartup = true;
    frame.Help().ApplyStartupShortcut(startup.Path());
    EXPECT_NE(::GetFileAttributesA(link.c_str()), INVALID_FILE_ATTRIBUTES);
    g_Settings.launchOnStartup = false;
    frame.Help().ApplyStartupShortcut(startup.Path());
    EXPECT_EQ(::GetFileAttributesA(link.c_str()), INVALID_FILE_ATTRIBUTES);
    // Without the folder's path nothing happens (and nothing fails).
    g_Settings.launchOnStartup = true;
    frame.Help().ApplyStartupShortcut(std::string());
}

TEST_F(FrameSupportTest, SettingsOkWritesTheStartupShortcutOnlyWhenItsChoiceAsksForIt) {
    std::string folder = GetShellFolder("Startup");
    ASSERT_FALSE(folder.empty());
    if (folder.back() != '\\')
        folder += '\\';
    const std::string link = folder + "Glimmerpost.lnk";
    const std::string stale = "not a link";
    enum Expect { Kept, Written, Gone };
    struct Row {
        bool onBefore;
        bool toggle; // the box ticked or cleared in the sheet
        bool standing;
        Expect expect;
    };
    const Row rows[] = {
        {true, false, true, Kept},     // nothing changed: the link standing is left alone
        {true, false, false, Written}, // a link that went missing comes back
        {true, true, true, Gone},
        {false, true, true, Written}, // turned on: the link is written afresh
        {false, false, true, Gone},
    };
    for (const Row& row : rows) {
        ::DeleteFileA(link.c_str());
        if (row.standing) {
            ASSERT_TRUE(TestSupport::WriteFile(link, stale));
        }
        g_Settings.launchOnStartup = row.onBefore;
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            if (!d.HasItem(IDOK))
                return;
            if (row.toggle) {
                for (HWND child = ::GetWindow(d.Hwnd(), GW_CHILD); child;
                     child = ::GetWindow(child, GW_HWNDNEXT)) {
                    if (::GetDlgItem(child, IDC_GENERAL_LAUNCH))
                        CDialogDriver::Dialog(child, 0).Click(IDC_GENERAL_LAUNCH);
                }
            }
            d.Click(IDOK);
        });
        Command(frame, ID_TOOLS_SETTINGS);
        const bool on = row.onBefore != row.toggle;
        EXPECT_EQ(g_Settings.launchOnStartup, on) << row.onBefore << row.toggle << row.standing;
        const bool exists = ::GetFileAttributesA(link.c_str()) != INVALID_FILE_ATTRIBUTES;
        const bool isStale = exists && TestSupport::ReadFile(link) == stale;
        EXPECT_EQ(exists, row.expect != Gone) << row.onBefore << row.toggle << row.standing;
        EXPECT_EQ(isStale, row.expect == Kept) << row.onBefore << row.toggle << row.standing;
    }
    ::DeleteFileA(link.c_str());
}

TEST_F(FrameSupportTest, ScreenshotOfAVerticalSplitWithoutMemories) {
    CRssColumn* a = AddFeed(1, "Tarnwick news",
                            {Item("A fresh item", "http://a.example/1", 60, true),
                             Item("An older one", "http://a.example/2", 900, false)});
    AddFeed(2, "Second feed", {Item("Elsewhere", "http://b.example/1", 30, true)});
    g_Settings.columnTreePos = 170;
    g_Settings.columnItemsPos = 260;
    frame.RestoreLayout();
    Select(a);
    Command(frame, ID_VIEW_SPLIT_VERTICAL);
    Command(frame, ID_VIEW_MEMORIES);
    Command(frame, ID_FILTER_ALL_HOUR);
    frame.AddressBox().SetAddressText("http://www.tarnwick.example/");
    ::RedrawWindow(frame, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    FrameFixture::Pump(100);
    EXPECT_TRUE(SaveScreenShot(frame, "frame-vertical-split-filter"));
}

TEST_F(FrameSupportTest, ViewTabsCarryTheLayoutAndTheTreeHidesWhileBrowsing) {
    const bool external = g_Settings.externalBrowser;
    g_Settings.externalBrowser = false;
    HWND tabs = frame.BrowserTabs().ViewTabs();
    HWND tree = frame.FeedsTreeView();
    Command(frame, ID_HIDE_TREE_WHILE_BROWSING);
    EXPECT_TRUE(frame.Panes().Layout().HidesTreeWhileBrowsing());
    EXPECT_TRUE(Visible(tree)); // "Feeds" is current

    CBrowserTabView* tab = frame.BrowserTabs().OpenInBrowserTab("http://127.0.0.1:9/page");
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(frame.Panes().Layout().IsBrowserTabCurrent());
    EXPECT_FALSE(Visible(tree));
    EXPECT_TRUE(Visible(tab->GetHostWindow()));
    // A layout chosen while browsing changes the "Feeds" tab's view, not what is shown.
    Command(frame, ID_VIEW_NEWSPAPER);
    EXPECT_FALSE(Visible(Newspaper()));
    EXPECT_TRUE(Visible(tab->GetHostWindow()));
    EXPECT_EQ(::GetParent(Newspaper()), tabs);

    frame.BrowserTabs().SelectViewTab(0);
    EXPECT_FALSE(frame.Panes().Layout().IsBrowserTabCurrent());
    EXPECT_TRUE(Visible(tree));
    EXPECT_TRUE(Visible(Newspaper()));
    EXPECT_FALSE(Visible(tab->GetHostWindow()));
    EXPECT_TRUE(Visible(tabs));

    // The address box: a typed address that a tab shows selects that tab (blanks dropped);
    // another one opens where OpenAddress sends it.
    frame.AddressBox().SetOpenAddressHook(nullptr);
    const int count = frame.BrowserTabs().GetBrowserTabCount();
    frame.AddressBox().GoToAddress("  " + tab->GetLocation() + " ");
    EXPECT_EQ(frame.BrowserTabs().CurrentBrowserTab(), tab);
    EXPECT_EQ(frame.BrowserTabs().GetBrowserTabCount(), count);
    frame.AddressBox().GoToAddress(" http://127.0.0.1:9/other\t");
    EXPECT_EQ(frame.BrowserTabs().GetBrowserTabCount(), count + 1);
    EXPECT_EQ(frame.AddressBox().LastOpenedAddress(), "http://127.0.0.1:9/other");
    frame.BrowserTabs().CloseAllBrowserTabs();
    EXPECT_FALSE(frame.Panes().Layout().IsBrowserTabCurrent());
    EXPECT_TRUE(Visible(tree));
    g_Settings.externalBrowser = external;
}

TEST_F(FrameSupportTest, ShowCommandsTurnTheListColumnsOffAndOnAgain) {
    CItemListView& list = frame.ItemListView();
    ASSERT_TRUE(list.IsColumnShown(CItemListView::COL_AUTHOR));
    Command(frame, ID_SHOW_AUTHOR);
    EXPECT_FALSE(list.IsColumnShown(CItemListView::COL_AUTHOR));
    EXPECT_FALSE(g_Settings.headers["author"].visible);
    Command(frame, ID_SHOW_TITLE);
    EXPECT_FALSE(list.IsColumnShown(CItemListView::COL_TITLE));
    // Back on, each at its place between the columns shown.
    Command(frame, ID_SHOW_AUTHOR);
    Command(frame, ID_SHOW_TITLE);
    EXPECT_TRUE(list.IsColumnShown(CItemListView::COL_AUTHOR));
    EXPECT_TRUE(list.IsColumnShown(CItemListView::COL_TITLE));
    EXPECT_EQ(list.GetHeader().GetItemCount(), CItemListView::COLUMN_COUNT);
}

TEST_F(FrameSupportTest, NewMemoriesColumnFromTheSelectedItemKeepsACopy) {
    CItemRef item = MakeItem();
    item->SetTitle("Kept");
    item->SetLink("http://example.org/kept");
    CRssColumn* feed = AddFeed(1, "Feed", {item});
    Select(feed);
    ASSERT_TRUE(frame.ItemListView().SelectItem(item.Get()));
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        d.SetText(IDC_MEMORIES_NAME, "Saved");
        d.Click(IDOK);
    });
    Command(frame, ID_MEMORIES_FROM_ITEM);
    ASSERT_EQ(frame.GetMemoriesRoot().GetChildren().size(), 1u);
    auto* folder = dynamic_cast<CMemoryFolder*>(frame.GetMemoriesRoot().GetChildren()[0]);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->GetOwnTitle(), "Saved");
    ASSERT_EQ(folder->GetItems().size(), 1u);
    EXPECT_NE(folder->GetItems()[0].Get(), item.Get());
    EXPECT_EQ(folder->GetItems()[0]->GetLink(), "http://example.org/kept");
}

namespace {

// Waits for the popup menu of the toolbar's drop-down and walks it with the keyboard.
void ChooseFromPopup(int downs, bool* seen) {
    HWND popup = nullptr;
    for (int i = 0; i < 400 && !popup; ++i) {
        HWND found = ::FindWindowA("#32768", nullptr);
        if (found && ::IsWindowVisible(found))
            popup = found;
        else
            ::Sleep(25);
    }
    *seen = popup != nullptr;
    if (!popup)
        return;
    for (int i = 0; i < downs; ++i)
        ::PostMessageA(popup, WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageA(popup, WM_KEYDOWN, VK_RETURN, 0);
}

void ClickAt(HWND window, POINT at) {
    ::SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    ::SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

} // namespace

// The toolbar carries "Style" (its arrow drops down the styles) and "NewsPaper" right after the
// discovered-feeds button; clicking them picks a style and switches the layout.
TEST_F(FrameSupportTest, StyleAndNewsPaperButtonsOnTheToolbar) {
    frame.SetWindowPos(HWND_TOP, 30, 30, 900, 560, SWP_SHOWWINDOW);
    FrameFixture::Pump(50);
    HWND rebar = ::FindWindowExA(frame, nullptr, "ReBarWindow32", nullptr);
    HWND toolbar = ::GetDlgItem(rebar, ID_TOOLBAR);
    ASSERT_NE(toolbar, nullptr);
    const auto index = [&](int id) {
        return static_cast<int>(::SendMessageA(toolbar, TB_COMMANDTOINDEX, id, 0));
    };
    const int discovered = index(ID_DISCOVERED_FEEDS);
    ASSERT_GE(discovered, 0);
    EXPECT_EQ(index(ID_STYLE_MENU), discovered + 1);
    EXPECT_EQ(index(ID_TOOLBAR_NEWSPAPER), discovered + 2);
    for (auto [id, text] : {std::pair<int, const char*>{ID_STYLE_MENU, "Style"},
                            {ID_TOOLBAR_NEWSPAPER, "NewsPaper"}}) {
        char label[64] = {};
        ::SendMessageA(toolbar, TB_GETBUTTONTEXTA, id, reinterpret_cast<LPARAM>(label));
        EXPECT_STREQ(label, text);
        TBBUTTONINFOA info = {};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_STYLE | TBIF_IMAGE;
        ASSERT_GE(::SendMessageA(toolbar, TB_GETBUTTONINFOA, id, reinterpret_cast<LPARAM>(&info)),
                  0);
        EXPECT_EQ((info.fsStyle & BTNS_DROPDOWN) != 0, id == ID_STYLE_MENU) << text;
        EXPECT_EQ(info.iImage, I_IMAGENONE) << text;
    }
    FrameFixture::Pump(50);
    RECT rc = {};
    ::GetWindowRect(frame, &rc);
    SaveScreenArea(rc, "toolbar-style-newspaper");

    // The style's arrow: the menu lists "Default" and the styles; the first style is chosen.
    const std::vector<std::string> styles = frame.Styles().ListStyles();
    ASSERT_FALSE(styles.empty());
    RECT button = {};
    ::SendMessageA(toolbar, TB_GETRECT, ID_STYLE_MENU, reinterpret_cast<LPARAM>(&button));
    bool seen = false;
    std::thread chooser(ChooseFromPopup, 2, &seen);
    ClickAt(toolbar, POINT{button.right - 4, (button.top + button.bottom) / 2});
    chooser.join();
    FrameFixture::Pump(50);
    EXPECT_TRUE(seen);
    EXPECT_EQ(g_Settings.xslStyle, styles.front());

    // "NewsPaper" switches to the newspaper and back (the style button then waits).
    ::SendMessageA(toolbar, TB_GETRECT, ID_TOOLBAR_NEWSPAPER, reinterpret_cast<LPARAM>(&button));
    const POINT middle = {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    ClickAt(toolbar, middle);
    FrameFixture::Pump(50);
    EXPECT_FALSE(frame.Panes().Layout().IsThreePanel());
    EXPECT_TRUE(Visible(Newspaper()));
    frame.OnIdle();
    EXPECT_FALSE(::SendMessageA(toolbar, TB_ISBUTTONENABLED, ID_STYLE_MENU, 0));
    EXPECT_TRUE(::SendMessageA(toolbar, TB_ISBUTTONCHECKED, ID_TOOLBAR_NEWSPAPER, 0));
    ClickAt(toolbar, middle);
    FrameFixture::Pump(50);
    EXPECT_TRUE(frame.Panes().Layout().IsThreePanel());
    frame.OnIdle();
    EXPECT_TRUE(::SendMessageA(toolbar, TB_ISBUTTONENABLED, ID_STYLE_MENU, 0));
}
