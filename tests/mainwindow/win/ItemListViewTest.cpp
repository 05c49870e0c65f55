// The item list of the main window over a small tree: rows built from the current item view
// (titles, "(empty)", the received time, read state), the mark-read timer driven by hand, the
// marks reaching an item that a merge replaced meanwhile, the persistent and flagged toggles,
// deleting a persistent item (No keeps it, Yes deletes it), the hints to the owner, hints that
// refill, a web column's update changing its rows by what changed (selection, order and the top
// of the window kept, alone or in a group), and column widths kept in the settings.
#include "mainwindow/win/ItemListView.h"

#include "columns/AggregateColumn.h"
#include "columns/ColumnGroup.h"
#include "columns/FeedItem.h"
#include "columns/RssColumn.h"
#include "columns/SearchTemplate.h"
#include "columns/Settings.h"
#include "columns/WebColumn.h"
#include "framework/win/DialogDriver.h"
#include "framework/win/Gdi.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/ViewPane.h"
#include "tests/controls/win/NotifyRecorder.h"
#include "tests/controls/win/ScreenShot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

CItemRef Item(const std::string& title, bool unread = true) {
    CItemRef item = MakeItem();
    item->SetTitle(title);
    item->SetUnread(unread);
    item->SetNew(false);
    item->SetPublished(1700000000);
    item->SetSummary("A summary of " + title);
    return item;
}

// The owner's private messages that the list posted.
std::vector<MSG> TakePosted(HWND owner) {
    std::vector<MSG> posted;
    MSG msg;
    while (::PeekMessageA(&msg, owner, UWM_SHOWCONTEXTMENU, UWM_ENTRYCHANGEDBYID, PM_REMOVE))
        posted.push_back(msg);
    return posted;
}

// The notices about many entries at once that the list sent its owner: each one's hint and the
// ids of its entries (alive only for the length of the call).
struct SentNotice {
    WPARAM hint;
    std::vector<int> ids;
};
HWND g_noticesTo = nullptr;
std::vector<SentNotice> g_notices;

LRESULT CALLBACK RecordNotice(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->hwnd == g_noticesTo &&
        message->message == UWM_ENTRIESCHANGED) {
        SentNotice notice{message->wParam, {}};
        for (const CTreeEntry* entry :
             *reinterpret_cast<const std::vector<CTreeEntry*>*>(message->lParam))
            notice.ids.push_back(entry->GetId());
        g_notices.push_back(notice);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

class ItemListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = std::make_unique<CSettings>(g_Settings);
        g_Settings.markReadEnabled = true;
        g_Settings.markReadSeconds = 30;
        g_Settings.descShow = true;
        g_Settings.unreadFirst = false;
        root.SetId(-1);
        column = new CRssColumn;
        column->SetId(1);
        column->SetTitle("Feed");
        column->SetItems({Item("first"), Item(""), Item("third", false), Item("fourth")});
        root.AddChild(column);
        view.SetSelectedEntry(column);
        SetCurrentViewPane(&view);
        ASSERT_TRUE(owner.CreateHidden(640, 400));
        ASSERT_TRUE(list.Create(owner, owner));
        ::MoveWindow(list, 0, 0, 640, 400, FALSE);
        list.Refill();
        TakePosted(owner);
    }
    void TearDown() override {
        if (owner.m_hWnd)
            owner.DestroyWindow();
        SetCurrentViewPane(nullptr);
        g_Settings.headers = saved->headers;
        g_Settings.markReadEnabled = saved->markReadEnabled;
        g_Settings.markReadSeconds = saved->markReadSeconds;
        g_Settings.descShow = saved->descShow;
        g_Settings.unreadFirst = saved->unreadFirst;
    }
    LPARAM CellPoint(int row, int column) {
        RECT rc = list.GetRowRect(row);
        int x = rc.left;
        for (int c = 0; c < column; ++c)
            if (list.IsColumnShown(c))
                x += list.GetColumnWidth(c);
        return MAKELPARAM(x + list.GetColumnWidth(column) / 2, rc.top + list.GetRowHeight() / 2);
    }
    std::unique_ptr<CSettings> saved;
    CColumnGroup root;
    CRssColumn* column = nullptr;
    CViewPane view;
    CNotifyRecorder owner;
    CItemListView list;
};

TEST_F(ItemListViewTest, RowsShowTheItems) {
    ASSERT_EQ(list.GetRowCount(), 4);
    EXPECT_EQ(list.GetCell(0, CItemListView::COL_TITLE).text, "first");
    EXPECT_EQ(list.GetCell(1, CItemListView::COL_TITLE).text, "(empty)");
    EXPECT_EQ(list.GetCell(0, CItemListView::COL_RECEIVED).text,
              CItemListView::FormatReceived(1700000000));
    EXPECT_EQ(list.GetCell(0, CItemListView::COL_READ).image, 0);
    EXPECT_EQ(list.GetCell(2, CItemListView::COL_READ).image, 1);
    EXPECT_EQ(list.Model().Row(0).style, CListModel::kStyleBold);
    EXPECT_EQ(list.Model().Row(2).style, 0);
    EXPECT_GT(list.Model().Row(0).previewHeight, 4); // a preview line under the row
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{0}));
    EXPECT_EQ(list.GetCell(0, CItemListView::COL_PERSISTENT).image, 4);
    EXPECT_EQ(list.GetCell(0, CItemListView::COL_FLAGGED).image, 7);
    // The rows hold their own references.
    EXPECT_EQ(column->GetItems()[0].UseCount(), 4); // column, view, row, this copy
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    list.SetFocus();
    ::RedrawWindow(owner, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    SaveScreenShot(owner, "item-list-view");

    // Nothing to show: the item view's text.
    column->SetUpdateState(CColumn::RUNNING);
    list.Refill();
    EXPECT_EQ(list.GetRowCount(), 0);
    EXPECT_EQ(list.GetEmptyText(), "Feed is Updating");
    column->SetUpdateState(CColumn::IDLE);
}

TEST_F(ItemListViewTest, MarkReadTimerAndMergedItems) {
    CItemRef fourth = column->GetItems()[3];
    // A merge ran while the row was shown: the row's item has a successor in the column.
    CItemRef merged = Item("fourth");
    fourth->SetMergedInto(merged);
    column->SetItems({column->GetItems()[0], column->GetItems()[1], column->GetItems()[2], merged});

    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(3, CItemListView::COL_TITLE));
    EXPECT_TRUE(list.IsMarkReadTimerRunning());
    EXPECT_TRUE(fourth->IsUnread()); // nothing yet
    list.SendMessage(WM_TIMER, CItemListView::kMarkReadTimer, 0);
    EXPECT_FALSE(list.IsMarkReadTimerRunning());
    EXPECT_FALSE(fourth->IsUnread());
    EXPECT_FALSE(merged->IsUnread()); // the mark reached the merged copy
    EXPECT_EQ(list.GetCell(3, CItemListView::COL_READ).image, 1);
    std::vector<MSG> posted = TakePosted(owner);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, UWM_ENTRYCHANGEDBYID);
    EXPECT_EQ(posted[0].wParam, static_cast<WPARAM>(HINT_SELECTED_READ));
    EXPECT_EQ(posted[0].lParam, column->GetId());

    // With the setting off, a selection starts no timer.
    g_Settings.markReadEnabled = false;
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(0, CItemListView::COL_TITLE));
    EXPECT_FALSE(list.IsMarkReadTimerRunning());

    // Next and previous unread skip the read rows.
    list.SelectItem(column->GetItems()[0].Get());
    list.SelectNextUnread();
    EXPECT_EQ(list.GetFocusRow(), 1);
    list.SelectNextUnread();
    EXPECT_EQ(list.GetFocusRow(), 1); // none after it
    list.SelectPreviousUnread();
    EXPECT_EQ(list.GetFocusRow(), 0);
}

// "Mark Item Unread" on the row the timer is about to mark read: the user's mark stays.
TEST_F(ItemListViewTest, MarkUnreadWinsOverTheMarkReadTimer) {
    CItemRef third = column->GetItems()[2]; // read
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(2, CItemListView::COL_TITLE));
    ASSERT_TRUE(list.IsMarkReadTimerRunning());
    list.MarkSelectedUnread();
    EXPECT_TRUE(third->IsUnread());
    EXPECT_FALSE(list.IsMarkReadTimerRunning()); // stopped: no tick comes to mark it read
    EXPECT_EQ(list.GetCell(2, CItemListView::COL_READ).image, 0);
}

// An item deleted elsewhere (another view, Clear All Items) while its row is still shown: "Mark
// Item Unread" on that row leaves it read, so no unread item hides where nobody can read it.
TEST_F(ItemListViewTest, MarkUnreadLeavesAnItemDeletedMeanwhileRead) {
    CItemRef third = column->GetItems()[2]; // read
    column->ChangeItem(third, [](CFeedItem& item) { item.SetDeleted(true); });
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(2, CItemListView::COL_TITLE));
    list.MarkSelectedUnread();
    EXPECT_FALSE(third->IsUnread());
    EXPECT_LE(column->GetUnreadCount(), column->GetItemCount());
}

TEST_F(ItemListViewTest, SelectingARowHandsItsItemAndColumnOn) {
    std::vector<std::pair<CFeedItem*, CTreeEntry*>> shown;
    list.SetSelectionHandler(
        [&](const CItemRef& item, CTreeEntry* owner) { shown.emplace_back(item.Get(), owner); });
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(2, CItemListView::COL_TITLE));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().first, column->GetItems()[2].Get());
    EXPECT_EQ(shown.back().second, column);
    // A refill selects row 0 as a click would: its item goes on and the mark-read timer runs.
    list.SendMessage(WM_TIMER, CItemListView::kMarkReadTimer, 0);
    ASSERT_FALSE(list.IsMarkReadTimerRunning());
    shown.clear();
    list.Refill();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, column->GetItems()[0].Get());
    EXPECT_EQ(shown[0].second, column);
    EXPECT_TRUE(list.IsMarkReadTimerRunning());
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{0}));
    EXPECT_EQ(list.GetFocusRow(), 0);
}

TEST_F(ItemListViewTest, TogglesAndPersistentDeletion) {
    CItemRef first = column->GetItems()[0];
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(0, CItemListView::COL_PERSISTENT));
    EXPECT_TRUE(first->IsKeep());
    EXPECT_EQ(list.GetCell(0, CItemListView::COL_PERSISTENT).image, 5);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(0, CItemListView::COL_FLAGGED));
    EXPECT_TRUE(first->IsFlagged());
    EXPECT_EQ(list.GetCell(0, CItemListView::COL_FLAGGED).image, 6);
    // The frame hears of each toggle as of any change of marks (the tree file takes it in).
    std::vector<MSG> toggled = TakePosted(owner);
    ASSERT_EQ(toggled.size(), 2u);
    for (const MSG& m : toggled) {
        EXPECT_EQ(m.message, UWM_ENTRYCHANGEDBYID);
        EXPECT_EQ(m.wParam, static_cast<WPARAM>(HINT_ITEMS_CHANGED));
        EXPECT_EQ(m.lParam, column->GetId());
    }
    list.SelectItem(first.Get());

    std::vector<std::string> captions;
    int answer = IDNO;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        captions.push_back(d.Caption());
        d.Click(answer);
    });
    list.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(list.GetRowCount(), 4);
    EXPECT_FALSE(first->IsDeleted());
    EXPECT_TRUE(TakePosted(owner).empty());

    answer = IDYES;
    list.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(captions, (std::vector<std::string>{"Persistent Item", "Persistent Item"}));
    EXPECT_EQ(list.GetRowCount(), 3);
    EXPECT_TRUE(first->IsDeleted());
    EXPECT_FALSE(first->IsKeep());
    EXPECT_FALSE(first->IsUnread());
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{0}));
    std::vector<MSG> posted = TakePosted(owner);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, UWM_ENTRYCHANGEDBYID);
    EXPECT_EQ(posted[0].wParam, static_cast<WPARAM>(HINT_ITEMS_CHANGED));
    EXPECT_EQ(posted[0].lParam, column->GetId());

    // A plain item goes without a question; the last row leaves no selection.
    list.SelectOnly(2);
    list.DeleteSelected();
    list.SelectOnly(1);
    list.DeleteSelected();
    list.SelectOnly(0);
    list.DeleteSelected();
    EXPECT_EQ(list.GetRowCount(), 0);
    EXPECT_TRUE(list.GetSelectedRows().empty());
    EXPECT_EQ(captions.size(), 2u);
}

TEST_F(ItemListViewTest, HintsAndColumnWidths) {
    column->SetItems({Item("only")});
    list.OnEntryHint(HINT_ALL_READ, column); // changes nothing shown
    EXPECT_EQ(list.GetRowCount(), 4);
    list.OnEntryHint(HINT_UPDATE_FINISHED, nullptr); // not a shown column
    EXPECT_EQ(list.GetRowCount(), 4);
    list.OnEntryHint(HINT_UPDATE_FINISHED, column);
    EXPECT_EQ(list.GetRowCount(), 1);
    // A group shows several columns: the end of a feed's update brings its items in too, a
    // moment later with whatever else finishes by then (the start of one does not refill it).
    auto* other = new CRssColumn;
    other->SetId(2);
    root.AddChild(other);
    view.SetSelectedEntry(&root);
    root.SetId(5);
    view.Rebuild();
    column->SetItems({Item("a"), Item("b")});
    list.OnEntryHint(HINT_UPDATE_STARTED, column);
    EXPECT_EQ(list.GetRowCount(), 1);
    list.OnEntryHint(HINT_UPDATE_FINISHED, column);
    EXPECT_EQ(list.GetRowCount(), 1);
    EXPECT_TRUE(list.IsRefreshPending());
    const DWORD end = ::GetTickCount() + 3000;
    MSG msg;
    while (list.IsRefreshPending() && static_cast<int>(end - ::GetTickCount()) > 0) {
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
        ::Sleep(10);
    }
    EXPECT_EQ(list.GetRowCount(), 2);
    list.OnEntryHint(19, column);
    EXPECT_EQ(list.GetRowCount(), 2);

    list.SetColumnWidth(CItemListView::COL_SUBJECT, 177);
    list.SetColumnWidth(CItemListView::COL_AUTHOR, 166);
    list.SaveColumnWidths();
    EXPECT_EQ(g_Settings.headers["author"].width, 177);
    EXPECT_EQ(g_Settings.headers["subject"].width, 166);
    CItemListView again;
    ASSERT_TRUE(again.Create(owner, owner));
    EXPECT_EQ(again.GetColumnWidth(CItemListView::COL_SUBJECT), 177);
    EXPECT_EQ(again.GetColumnWidth(CItemListView::COL_AUTHOR), 166);
    again.DestroyWindow();
}

TEST_F(ItemListViewTest, PreviewLinesAreAsHighAsTheSystemDrawsThem) {
    // The fill measures with a table of character widths; the height must be the one the
    // system's own layout gives the text in the same width and font.
    const std::vector<std::string> summaries = {
        "Short.",
        "A longer summary that has to wrap over several lines in a list that is not very wide, "
        "with words of different lengths and a few more words to be sure.",
        "First line\nSecond line\r\nThird line after a break",
        "Tabs\tin\tthe\ttext and trailing blanks      ",
        "\n\nStarts with two breaks",
    };
    std::vector<CItemRef> items;
    for (const std::string& text : summaries) {
        CItemRef item = Item("t");
        item->SetSummary(text);
        items.push_back(item);
    }
    column->SetItems(items);
    list.Refill();
    ASSERT_EQ(list.GetRowCount(), static_cast<int>(summaries.size()));
    CClientDC dc(list);
    CFontHandle font(::CreateFontA(
        -(g_Settings.descFont.size > 0 ? g_Settings.descFont.size : 13), 0, 0, 0, FW_NORMAL, 0, 0,
        0, DEFAULT_CHARSET, 0, 0, 0, 0,
        g_Settings.descFont.name.empty() ? "Tahoma" : g_Settings.descFont.name.c_str()));
    CSelectObject select(dc, font.Get());
    const int width = std::max(list.GetScrollWidth() - 40, 40);
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        const std::string text = CItemListView::PreviewText(*items[i]);
        RECT rc = {0, 0, width, 0};
        const int height = ::DrawTextA(dc, text.data(), static_cast<int>(text.size()), &rc,
                                       DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
        EXPECT_EQ(list.Model().Row(static_cast<int>(i)).previewHeight, height + 4) << summaries[i];
    }
}

// What a web column's rows show, row by row: the title, the read image and the flag image.
std::vector<std::string> ShownRows(CItemListView& list) {
    std::vector<std::string> rows;
    for (int row = 0; row < list.GetRowCount(); ++row)
        rows.push_back(list.GetCell(row, CItemListView::COL_TITLE).text + " " +
                       std::to_string(list.GetCell(row, CItemListView::COL_READ).image) +
                       std::to_string(list.GetCell(row, CItemListView::COL_FLAGGED).image));
    return rows;
}

// A page of list records "Story N", one per number.
std::string StoriesPage(const std::vector<int>& numbers) {
    std::string page = "<ul>";
    for (int n : numbers)
        page +=
            "<li><a href=\"/s/" + std::to_string(n) + "\">Story " + std::to_string(n) + "</a></li>";
    return page + "</ul>";
}

int RowOfTitle(CItemListView& list, const std::string& title) {
    for (int row = 0; row < list.GetRowCount(); ++row)
        if (list.GetCell(row, CItemListView::COL_TITLE).text == title)
            return row;
    return -1;
}

// A web column shown alone shows "Feed is Updating" while it updates; then its rows change by
// what the update changed: the rows are those a full refill makes, in its order and with its
// marks, each standing for the record the update left; the selected record stays selected
// and the row at the top of the window stays there, whether records came or went before it.
TEST_F(ItemListViewTest, AWebColumnsUpdateKeepsItsRowsSelectionAndPlace) {
    struct Case {
        const char* name;
        std::vector<int> before;
        std::vector<int> after;
    };
    std::vector<int> fifty;
    for (int n = 0; n < 50; ++n)
        fifty.push_back(n);
    std::vector<int> fewer = fifty; // 5 to 9 gone, 3 new at the front, 2 at the end
    fewer.erase(fewer.begin() + 5, fewer.begin() + 10);
    fewer.insert(fewer.begin(), {100, 101, 102});
    fewer.insert(fewer.end(), {103, 104});
    std::vector<int> more = fifty; // 12 new between 10 and 11
    for (int n = 0; n < 12; ++n)
        more.insert(more.begin() + 11 + n, 200 + n);
    const Case cases[] = {
        {"nothing changed", fifty, fifty},
        {"records went and came", fifty, fewer},
        {"records came above the top row", fifty, more},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* web = new CWebColumn;
        web->SetId(9);
        auto search = std::make_unique<CSearchTemplate>();
        search->SetName("s");
        ASSERT_TRUE(search->SetPattern("<li><a href=\"{link}\">{title}</a></li>",
                                       CWebColumn::kTemplateVersion));
        web->AddSearchTemplate(std::move(search));
        CSearchTemplate& records = *web->GetSearchTemplates()[0];
        const std::string before = StoriesPage(c.before);
        records.Match(before.data(), before.size(), CArchiveRule());
        root.AddChild(web);
        view.SetSelectedEntry(web);
        list.Refill();
        ASSERT_EQ(list.GetRowCount(), static_cast<int>(c.before.size()));
        // Story 3 read, Story 30 flagged and selected, Story 20 at the top of the window.
        list.SelectOnly(RowOfTitle(list, "Story 3"));
        list.MarkSelectedRead();
        const int selected = RowOfTitle(list, "Story 30");
        list.SelectOnly(selected);
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                         CellPoint(selected, CItemListView::COL_FLAGGED));
        list.EnsureVisible(list.GetRowCount() - 1);
        list.EnsureVisible(RowOfTitle(list, "Story 20"));
        ASSERT_EQ(list.GetTopRow(), RowOfTitle(list, "Story 20"));

        web->SetUpdateState(CColumn::RUNNING);
        list.OnEntryHint(HINT_UPDATE_STARTED, web);
        EXPECT_EQ(list.GetRowCount(), 0);
        EXPECT_EQ(list.GetEmptyText(), "Feed is Updating");
        const std::string after = StoriesPage(c.after);
        records.Match(after.data(), after.size(), CArchiveRule());
        web->SetUpdateState(CColumn::IDLE);
        list.OnEntryHint(HINT_UPDATE_FINISHED, web);

        const std::vector<std::string> shown = ShownRows(list);
        const int at = RowOfTitle(list, "Story 30");
        EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{at}));
        EXPECT_EQ(list.GetFocusRow(), at);
        EXPECT_EQ(list.GetTopRow(), RowOfTitle(list, "Story 20"));
        for (int row = 0; row < list.GetRowCount(); ++row) {
            const CWebResult* record = list.WebRecordOfRow(row);
            EXPECT_TRUE(std::any_of(records.GetResults().begin(), records.GetResults().end(),
                                    [&](const CWebResultRef& r) { return r.get() == record; }))
                << "row " << row << " holds a record the update dropped";
        }
        list.Refill();
        EXPECT_EQ(shown, ShownRows(list));
        EXPECT_EQ(shown[static_cast<std::size_t>(RowOfTitle(list, "Story 3"))], "Story 3 17");
        EXPECT_EQ(shown[static_cast<std::size_t>(at)], "Story 30 06");

        view.SetSelectedEntry(column);
        list.Refill();
        root.RemoveChild(web);
        delete web;
    }
}

// In a group, a web column's update hands each row to the record the update brought again:
// the selection stays on its record, the rows are those a full refill makes.
TEST_F(ItemListViewTest, AGroupsWebRowsFollowTheirRecordsThroughAnUpdate) {
    auto* web = new CWebColumn;
    web->SetId(9);
    auto search = std::make_unique<CSearchTemplate>();
    search->SetName("s");
    ASSERT_TRUE(search->SetPattern("<li><a href=\"{link}\">{title}</a></li>",
                                   CWebColumn::kTemplateVersion));
    web->AddSearchTemplate(std::move(search));
    CSearchTemplate& records = *web->GetSearchTemplates()[0];
    const std::string before = StoriesPage({1, 2, 3, 4, 5, 6, 7, 8});
    records.Match(before.data(), before.size(), CArchiveRule());
    root.AddChild(web);
    root.SetId(5);
    view.SetSelectedEntry(&root);
    list.Refill();
    ASSERT_EQ(list.GetRowCount(), 11); // the feed's unread items and the eight records
    list.SelectOnly(RowOfTitle(list, "Story 7"));

    web->SetUpdateState(CColumn::RUNNING);
    list.OnEntryHint(HINT_UPDATE_STARTED, web);
    const std::string after = StoriesPage({9, 10, 1, 2, 5, 6, 7, 8});
    records.Match(after.data(), after.size(), CArchiveRule());
    web->SetUpdateState(CColumn::IDLE);
    list.OnEntryHint(HINT_UPDATE_FINISHED, web);
    list.RefreshChangedRows(); // what the timer would do

    const std::vector<std::string> shown = ShownRows(list);
    const int at = RowOfTitle(list, "Story 7");
    ASSERT_GE(at, 0);
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{at}));
    EXPECT_EQ(list.GetFocusRow(), at);
    EXPECT_EQ(list.WebRecordOfRow(at), records.GetResults()[6].get());
    list.Refill();
    EXPECT_EQ(shown, ShownRows(list));

    view.SetSelectedEntry(column);
    list.Refill();
    root.RemoveChild(web);
    delete web;
}

TEST_F(ItemListViewTest, WebRecordsAndAggregateItemsGetRows) {
    auto* web = new CWebColumn;
    web->SetId(7);
    auto search = std::make_unique<CSearchTemplate>();
    search->SetName("s");
    search->SetPattern("<a href=\"{link}\">{title}</a>", CWebColumn::kTemplateVersion);
    std::vector<CWebResultRef> records;
    for (const char* title : {"<b>Web</b> story", "Second story"}) {
        auto record = std::make_shared<CWebResult>();
        record->Values() = {CWebValue{"http://example.com/"}, CWebValue{title}};
        record->SetReceived(1700000000);
        record->SetNew(false);
        records.push_back(record);
    }
    records[1]->SetUnread(false);
    search->SetResults(records);
    web->AddSearchTemplate(std::move(search));
    root.AddChild(web);
    view.SetSelectedEntry(web);
    list.Refill();
    ASSERT_EQ(list.GetRowCount(), 2);
    EXPECT_EQ(list.GetCell(0, CItemListView::COL_TITLE).text, "Web story");
    EXPECT_EQ(list.GetCell(0, CItemListView::COL_RECEIVED).text,
              CItemListView::FormatReceived(1700000000));
    EXPECT_EQ(list.GetCell(0, CItemListView::COL_SUBJECT).text, "");
    EXPECT_EQ(list.GetCell(0, CItemListView::COL_AUTHOR).text, "");
    EXPECT_EQ(list.GetCell(0, CItemListView::COL_READ).image, 0);
    EXPECT_EQ(list.GetCell(1, CItemListView::COL_READ).image, 1);
    EXPECT_EQ(list.Model().Row(0).style, CListModel::kStyleBold);
    EXPECT_EQ(list.Model().Row(0).previewHeight, 0); // web rows have no preview line
    EXPECT_EQ(list.WebRecordOfRow(0), records[0].get());
    EXPECT_EQ(list.ItemOfRow(0), nullptr);

    // Marks reach the record, and the hint names the web column.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(0, CItemListView::COL_TITLE));
    list.SendMessage(WM_TIMER, CItemListView::kMarkReadTimer, 0);
    EXPECT_FALSE(records[0]->IsUnread());
    EXPECT_EQ(list.GetCell(0, CItemListView::COL_READ).image, 1);
    std::vector<MSG> posted = TakePosted(owner);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].lParam, web->GetId());
    web->OnHint(HINT_SELECTED_READ);
    EXPECT_EQ(web->GetUnreadCount(), 0);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(1, CItemListView::COL_FLAGGED));
    EXPECT_TRUE(records[1]->IsFlagged());
    EXPECT_EQ(list.GetCell(1, CItemListView::COL_FLAGGED).image, 6);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(1, CItemListView::COL_PERSISTENT));
    EXPECT_TRUE(records[1]->IsKeep());
    CDialogDriver driver([](CDialogDriver::Dialog& d) { d.Click(IDYES); });
    list.SelectOnly(1);
    list.DeleteSelected();
    EXPECT_TRUE(records[1]->IsDeleted());
    EXPECT_EQ(list.GetRowCount(), 1);
    posted = TakePosted(owner);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, UWM_ENTRYCHANGEDBYID);
    EXPECT_EQ(posted[0].wParam, static_cast<WPARAM>(HINT_ITEMS_CHANGED));
    EXPECT_EQ(posted[0].lParam, web->GetId());

    // An aggregate's rows are its source's items; marking them names both columns, in one
    // notice sent at once.
    auto* aggregate = new CAggregateColumn;
    aggregate->SetId(8);
    CTextPredicate predicate;
    predicate.SetPattern("first");
    aggregate->SetPredicate(predicate);
    root.AddChild(aggregate);
    aggregate->SetSources({column});
    view.SetSelectedEntry(aggregate);
    list.Refill();
    ASSERT_EQ(list.GetRowCount(), 1);
    EXPECT_EQ(list.GetCell(0, CItemListView::COL_TITLE).text, "first");
    g_noticesTo = owner;
    g_notices.clear();
    HHOOK hook = ::SetWindowsHookExA(WH_CALLWNDPROC, RecordNotice, nullptr, ::GetCurrentThreadId());
    list.MarkSelectedRead();
    ::UnhookWindowsHookEx(hook);
    EXPECT_FALSE(column->GetItems()[0]->IsUnread());
    EXPECT_TRUE(TakePosted(owner).empty());
    ASSERT_EQ(g_notices.size(), 1u);
    EXPECT_EQ(g_notices[0].hint, static_cast<WPARAM>(HINT_SELECTED_READ));
    EXPECT_EQ(g_notices[0].ids, (std::vector<int>{aggregate->GetId(), column->GetId()}));
    view.SetSelectedEntry(nullptr);
    list.Refill();
    root.RemoveChild(aggregate);
    delete aggregate;
}

} // namespace
