// The frame's feed commands driven like a user: new groups and feeds through their dialogs
// (placed under the selected group, duplicates refused with their message), the RSS sheet
// applied only after OK and after the update stopped, deleting with its question, update and
// stop of the selection, and the notification window's "select this entry".
// Winsock before windows.h.
#include "tests/mainwindow/win/LoopbackHttpServer.h"

#include "tests/mainwindow/win/FrameFixture.h"

#include "columns/AggregateColumn.h"
#include "columns/ColumnTree.h"
#include "columns/FeedItem.h"
#include "columns/MemoryFolder.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/TreeFiles.h"
#include "columns/WebColumn.h"
#include "controls/win/LanguageSelection.h"
#include "controls/win/LanguageTable.h"
#include "foundation/Environment.h"
#include "tests/dialogs/win/SheetTestSupport.h"
#include "framework/win/DialogDriver.h"
#include "mainwindow/FeedAddressTemplates.h"
#include "resources/DialogIds.h"
#include "resources/MoreDialogIds.h"
#include "resources/WebEditorIds.h"
#include "tests/mainwindow/TestColumn.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
using FrameFeedCommandsTest = CFrameFixture;

// Every child text of a message box, joined.
std::string BoxText(CDialogDriver::Dialog& d) {
    // Walks the dialog's direct children in z-order and appends each one's text followed by "|",
    // so a message box's caption-less body can be searched with find; a child with no text still
    // adds a lone "|".
    std::string all;
    for (HWND c = ::GetWindow(d.Hwnd(), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        // Zeroed, and GetWindowTextA stops at 511 characters plus the terminator, so a longer
        // child text is cut rather than overrunning.
        char text[512] = {};
        ::GetWindowTextA(c, text, sizeof text);
        all += std::string(text) + "|";
    }
    return all;
}

// One dialog as a driver callback saw it, recorded so the assertions can run after the command has
// returned.
struct Box {
    std::string caption;
    std::string text;
};

// Sent, not posted: the frame handles the command, including every modal dialog the driver
// answers, before this returns. Notification code 0 and no control handle give the shape of a menu
// choice.
void Command(CMainFrame& frame, int id) {
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// Changes only the model; the feeds tree shows the group after a Refill or a matching hint. A null
// parent puts it at the frame's root.
CColumnGroup* AddGroup(CMainFrame& frame, int id, const std::string& title,
                       CColumnGroup* parent = nullptr) {
    auto* group = new CColumnGroup;
    group->SetId(id);
    group->SetTitle(title);
    (parent ? parent : &frame.GetRoot())->AddChild(group);
    return group;
}

// The entry type is chosen by the caller, so one test column can pose as an RSS, web or aggregate
// entry; the default is ENTRY_RSS_COLUMN.
CTestColumn* AddTestColumn(CColumnGroup& parent, int id, int type = ENTRY_RSS_COLUMN) {
    auto* column = new CTestColumn(type);
    column->SetId(id);
    parent.AddChild(column);
    return column;
}
} // namespace

// Both column kinds are registered before any command here creates one.
TEST_F(FrameFeedCommandsTest, NewEntriesGoUnderTheSelectedGroupAndDuplicatesAreRefused) {
    CRssColumn::RegisterKind();
    CWebColumn::RegisterKind();
    CColumnGroup* news = AddGroup(frame, 1, "News");
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(news);
    // The probe reports no connection, yet the new feed below is still queued at once, so queuing
    // a new feed does not wait on it.
    frame.Engine().SetConnectionProbe([] { return false; });

    std::vector<Box> boxes;
    std::string name, url;
    bool configure = false;
    // One callback answers every window, told apart by which control exists: the feed dialog has a
    // URL field, the group dialog a name field, and anything else is taken as a message box and
    // recorded. It reads name, url and configure at the moment the dialog opens, so setting them
    // before each command chooses the answers.
    auto newFeed = [&](CDialogDriver::Dialog& d) {
        if (d.HasItem(IDC_NEWFEED_URL)) {
            d.SetText(IDC_NEWFEED_NAME, name);
            d.SetText(IDC_NEWFEED_URL, url);
            // Left unticked throughout, so no properties sheet follows the feed dialog in this
            // test.
            d.SetCheck(IDC_NEWFEED_CONFIGURE, configure);
            d.Click(IDOK);
        } else if (d.HasItem(IDC_NAME_TEXT)) {
            d.SetText(IDC_NAME_TEXT, name);
            d.Click(IDOK);
        } else {
            boxes.push_back({d.Caption(), BoxText(d)});
            d.Click(IDOK);
        }
    };
    // Lives to the end of the test, so every dialog any command below opens goes to newFeed.
    CDialogDriver driver(newFeed);

    name = "Local";
    Command(frame, ID_NEW_GROUP);
    // The selected group receives the new group, not the root.
    ASSERT_EQ(news->GetChildren().size(), 1u);
    CTreeEntry* local = news->GetChildren().front();
    EXPECT_EQ(local->GetType(), ENTRY_GROUP);
    EXPECT_EQ(local->GetTitle(), "Local");
    EXPECT_NE(frame.FeedsTreeView().ItemOf(local), nullptr);

    name = "Planet";
    url = "http://127.0.0.1:1/planet.xml";
    Command(frame, ID_NEW_RSS_FEED);
    ASSERT_EQ(news->GetChildren().size(), 2u);
    auto* planet = dynamic_cast<CRssColumn*>(news->GetChildren().back());
    ASSERT_NE(planet, nullptr);
    EXPECT_EQ(planet->GetTitle(), "Planet");
    EXPECT_EQ(planet->GetUrl(), url);
    // A new entry takes an id of its own, distinct from the groups already in the tree.
    EXPECT_NE(planet->GetId(), news->GetId());
    EXPECT_NE(planet->GetId(), local->GetId());
    EXPECT_NE(frame.FeedsTreeView().ItemOf(planet), nullptr);
    EXPECT_TRUE(frame.Engine().Queue().Contains(planet)); // a new feed is fetched at once
    // Stops the fetch queued for Planet so it does not carry into the following steps.
    frame.Engine().StopAllUpdates(false);
    EXPECT_TRUE(boxes.empty());

    // The same address again, from Ctrl+N: refused with its message, nothing added.
    name = "Planet again";
    // Only the title differs from Planet's; the URL is unchanged, so the refusal shows the
    // duplicate check goes by address.
    Command(frame, ID_ACCEL_NEW_FEED);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Notification");
    EXPECT_NE(boxes[0].text.find("There is aready rss feed with such URL"), std::string::npos)
        << boxes[0].text;
    // The refusal message also quotes the address it found.
    EXPECT_NE(boxes[0].text.find(url), std::string::npos) << boxes[0].text;
    EXPECT_EQ(news->GetChildren().size(), 2u);

    // A web feed may not take an RSS feed's address either.
    Command(frame, ID_NEW_WEB_FEED);
    // The web-feed command still holds Planet's URL and is refused with its own wording.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].caption, "Notification");
    EXPECT_NE(boxes[1].text.find("There is aready feed with such URL"), std::string::npos)
        << boxes[1].text;
    EXPECT_EQ(news->GetChildren().size(), 2u);

    // A fresh address, so this web feed is accepted as the third child of News.
    name = "Front page";
    url = "http://127.0.0.1:1/index.html";
    Command(frame, ID_NEW_WEB_FEED);
    ASSERT_EQ(news->GetChildren().size(), 3u);
    CTreeEntry* web = news->GetChildren().back();
    EXPECT_EQ(web->GetType(), ENTRY_WEB_COLUMN);
    EXPECT_EQ(web->GetTitle(), "Front page");
    frame.Engine().StopAllUpdates(false);

    // With a feed selected, new entries go to the root.
    frame.FeedsTreeView().SelectEntry(planet);
    // Planet, a feed, is selected now, so the new group goes to the root.
    name = "Top";
    const std::size_t rootBefore = frame.GetRoot().GetChildren().size();
    Command(frame, ID_NEW_GROUP);
    EXPECT_EQ(frame.GetRoot().GetChildren().size(), rootBefore + 1);
    EXPECT_EQ(frame.GetRoot().GetChildren().back()->GetTitle(), "Top");
}

TEST_F(FrameFeedCommandsTest, CancelledDialogsChangeNothing) {
    CRssColumn::RegisterKind();
    CWebColumn::RegisterKind();
    // Every dialog is cancelled, so each command opens its dialog and backs out.
    CDialogDriver driver([](CDialogDriver::Dialog& d) { d.Click(IDCANCEL); });
    for (int id : {ID_NEW_GROUP, ID_NEW_RSS_FEED, ID_FILE_NEW, ID_NEW_WEB_FEED})
        Command(frame, id);
    EXPECT_TRUE(frame.GetRoot().GetChildren().empty());
    // Four dialogs, one for each command, proves every command reached its dialog rather than
    // quitting early.
    EXPECT_EQ(driver.DialogsSeen(), 4);
}

TEST_F(FrameFeedCommandsTest, RssPropertiesApplyOnlyAfterOkAndAfterTheUpdateStopped) {
    // The server holds its answer back, so the update is still running while the sheet is open.
    CLoopbackHttpServer server(5000);
    // The server answers only after a hold, so the update started below is still in progress while
    // the sheet is open.
    server.Start();
    auto* column = Add<CRssColumn>(4);
    column->SetTitle("Planet");
    column->SetUrl(server.Url("/planet.xml"));
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(column);

    int button = IDCANCEL;
    int stateWhileOpen = -1;
    // Records the column's state while the sheet is up, types a new title on the visible page,
    // then presses the button chosen for this round.
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        stateWhileOpen = column->GetUpdateState();
        HWND general = VisiblePage(d.Hwnd());
        ::SetDlgItemTextA(general, IDC_FEED_TITLE, "Planet Renamed");
        d.Click(button);
    });

    // Queued before the sheet opens, so the update is running when the sheet appears.
    ASSERT_TRUE(frame.EnqueueColumn(column));
    Command(frame, ID_RSS_FEED_PROPERTIES);
    EXPECT_EQ(column->GetOwnTitle(), "Planet"); // edits were on a copy
    EXPECT_NE(stateWhileOpen, CColumn::IDLE);
    EXPECT_TRUE(frame.Engine().Queue().Contains(column)); // Cancel leaves the update alone

    button = IDOK;
    // With OK, the edited title reaches the column only after its update has been stopped and
    // removed from the queue.
    Command(frame, ID_RSS_FEED_PROPERTIES);
    EXPECT_EQ(column->GetOwnTitle(), "Planet Renamed");
    EXPECT_EQ(column->GetUpdateState(), CColumn::IDLE);
    EXPECT_FALSE(frame.Engine().Queue().Contains(column));
}

// The web column's URL points at port 1 with no server, so this relies only on the column being
// queued, not on a fetch in flight.
TEST_F(FrameFeedCommandsTest, WebPropertiesEditACopyAndApplyAfterTheUpdateStopped) {
    auto* column = Add<CWebColumn>(5);
    column->SetTitle("Stories");
    column->SetUrl("http://127.0.0.1:1/stories.html");
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(column);

    int button = IDCANCEL;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        ::SetDlgItemTextA(VisiblePage(d.Hwnd()), IDC_WEB_TITLE, "Stories Renamed");
        d.Click(button);
    });
    // Queued first, so the sheet opens while the column is waiting to update.
    ASSERT_TRUE(frame.EnqueueColumn(column));
    Command(frame, ID_WEB_FEED_PROPERTIES);
    EXPECT_EQ(column->GetOwnTitle(), "Stories");
    EXPECT_TRUE(frame.Engine().Queue().Contains(column));

    button = IDOK;
    Command(frame, ID_WEB_FEED_PROPERTIES);
    EXPECT_EQ(column->GetOwnTitle(), "Stories Renamed");
    EXPECT_EQ(column->GetUpdateState(), CColumn::IDLE);
    EXPECT_FALSE(frame.Engine().Queue().Contains(column));
}

// The tree holds two groups (a with one test column inside), a loose column typed as web, and an
// RSS-typed column at the root.
TEST_F(FrameFeedCommandsTest, DeletingAsksAndKeepsGroupsBesideFeeds) {
    CColumnGroup* a = AddGroup(frame, 1, "A");
    CColumnGroup* b = AddGroup(frame, 2, "B");
    CTestColumn* inA = AddTestColumn(*a, 3);
    CTestColumn* loose = AddTestColumn(frame.GetRoot(), 4, ENTRY_WEB_COLUMN);
    CTestColumn* other = AddTestColumn(frame.GetRoot(), 5);
    frame.FeedsTreeView().Refill();
    CFeedTreeView& tree = frame.FeedsTreeView();

    // Starts at No; later steps switch it to Yes before the command they test.
    int answer = IDNO;
    std::vector<Box> boxes;
    // Every question is recorded and answered with the current answer.
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        boxes.push_back({d.Caption(), BoxText(d)});
        d.Click(answer);
    });
    const std::string feedText = "Deleting this feed cannot be undone!";
    const std::string groupText = "Deleting this group cannot be undone!";

    // No: nothing changes.
    tree.SelectEntry(other);
    // One question with the feed wording; No leaves the column in the tree.
    Command(frame, ID_DELETE_SELECTED);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Question");
    EXPECT_NE(boxes[0].text.find(feedText), std::string::npos) << boxes[0].text;
    EXPECT_TRUE(frame.IsEntryInTree(other));

    // Two groups: one question, neither goes.
    answer = IDYES;
    tree.SelectEntry(a);
    // Adds b to the selection, so two groups are selected together.
    tree.ClickItem(tree.ItemOf(b), true, false);
    // Answered Yes, yet both groups stay: a selection of groups alone deletes nothing through this
    // command.
    Command(frame, ID_DELETE_SELECTED);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(frame.IsEntryInTree(a));
    EXPECT_TRUE(frame.IsEntryInTree(b));

    // A group and a feed: the feed goes, the group stays.
    tree.SelectEntry(b);
    tree.ClickItem(tree.ItemOf(loose), true, false);
    // The accelerator form follows the same path as the menu command.
    Command(frame, ID_ACCEL_DELETE_SELECTED);
    EXPECT_EQ(boxes.size(), 3u);
    EXPECT_FALSE(frame.IsEntryInTree(loose));
    EXPECT_TRUE(frame.IsEntryInTree(b));
    // The feed is gone from the view as well as from the model.
    EXPECT_EQ(tree.ItemOf(loose), nullptr);

    // A group alone goes after the feed wording, with the columns below it.
    tree.SelectEntry(a);
    // The message route deletes a lone selected group, asking with the feed wording, and takes the
    // columns below it with it.
    frame.SendMessage(UWM_DELETESELECTED, 0, 0);
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_NE(boxes[3].text.find(feedText), std::string::npos) << boxes[3].text;
    EXPECT_FALSE(frame.IsEntryInTree(a));
    (void)inA; // deleted with its group

    // The group command asks with the group wording; an updating entry is left alone.
    tree.SelectEntry(b);
    // The group command asks with its own wording, and Yes deletes b.
    Command(frame, ID_DELETE_GROUP);
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_NE(boxes[4].text.find(groupText), std::string::npos) << boxes[4].text;
    EXPECT_FALSE(frame.IsEntryInTree(b));

    tree.SelectEntry(other);
    // A queued column is refused deletion without any question, so boxes stays at five.
    ASSERT_TRUE(frame.EnqueueColumn(other));
    Command(frame, ID_DELETE_RSS_FEED);
    EXPECT_EQ(boxes.size(), 5u); // ignored without a question
    EXPECT_TRUE(frame.IsEntryInTree(other));
    frame.Engine().StopAllUpdates(false);
}

TEST_F(FrameFeedCommandsTest, UpdateAndStopTheSelection) {
    CColumnGroup* group = AddGroup(frame, 1, "G");
    CTestColumn* rss = AddTestColumn(*group, 2);
    CTestColumn* web = AddTestColumn(*group, 3, ENTRY_WEB_COLUMN);
    CTestColumn* filter = AddTestColumn(*group, 4, ENTRY_AGGREGATE_COLUMN);
    CTestColumn* outside = AddTestColumn(frame.GetRoot(), 5);
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(group);

    bool online = false;
    // The probe reads online by reference, so flipping it changes the answer for every later
    // command.
    frame.Engine().SetConnectionProbe([&] { return online; });
    std::vector<Box> boxes;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        boxes.push_back({d.Caption(), BoxText(d)});
        d.Click(IDOK);
    });
    // Offline, the group update shows a Connection Error box and queues nothing.
    Command(frame, ID_UPDATE_GROUP);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Connection Error");
    EXPECT_EQ(frame.Engine().Queue().Size(), 0u);

    online = true;
    // The group's RSS and web children are queued; the aggregate-typed child and the column
    // outside the group are not.
    Command(frame, ID_ACCEL_UPDATE); // F5
    EXPECT_TRUE(frame.Engine().Queue().Contains(rss));
    EXPECT_TRUE(frame.Engine().Queue().Contains(web));
    EXPECT_FALSE(frame.Engine().Queue().Contains(filter));
    EXPECT_FALSE(frame.Engine().Queue().Contains(outside));

    // outside is queued too, so the stop below can be checked against an entry that is not
    // selected.
    ASSERT_TRUE(frame.EnqueueColumn(outside));
    frame.Engine().RunScheduler(1); // one of them runs
    // Both selected children return to idle and leave the queue, whether the scheduler had started
    // them or not.
    Command(frame, ID_STOP_UPDATE_SELECTED);
    EXPECT_EQ(rss->GetUpdateState(), CColumn::IDLE);
    EXPECT_EQ(web->GetUpdateState(), CColumn::IDLE);
    EXPECT_FALSE(frame.Engine().Queue().Contains(rss));
    EXPECT_FALSE(frame.Engine().Queue().Contains(web));
    EXPECT_TRUE(frame.Engine().Queue().Contains(outside)); // not selected
    frame.Engine().StopAllUpdates(false);
}

namespace {
// Clicks the toolbar button of `command` in the frame's rebar, as the mouse does.
bool ClickToolbarButton(HWND frame, int command) {
    // Looks through each toolbar in the frame's rebar. TB_GETRECT returns zero when a bar has no
    // button with this command, so the loop moves to the next bar, and false comes back when none
    // has it.
    HWND rebar = ::FindWindowExA(frame, nullptr, REBARCLASSNAMEA, nullptr);
    for (HWND bar = nullptr; (bar = ::FindWindowExA(rebar, bar, TOOLBARCLASSNAMEA, nullptr));) {
        RECT rc = {};
        if (!::SendMessageA(bar, TB_GETRECT, static_cast<WPARAM>(command),
                            reinterpret_cast<LPARAM>(&rc)))
            continue;
        // The button's centre; a rect of left 10, right 34, top 0, bottom 22 gives the point (22,
        // 11).
        const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        ::SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageA(bar, WM_LBUTTONUP, 0, at);
        return true;
    }
    return false;
}
} // namespace

// The toolbar's Update/Refresh and Stop with "Feeds" current act on the tree's selection.
TEST_F(FrameFeedCommandsTest, ToolbarUpdateAndStopActOnTheSelectedFeed) {
    CTestColumn* selected = AddTestColumn(frame.GetRoot(), 1);
    CTestColumn* other = AddTestColumn(frame.GetRoot(), 2);
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(selected);
    frame.Engine().SetConnectionProbe([] { return true; });

    // With one of two root columns selected, only that one is queued.
    ASSERT_TRUE(ClickToolbarButton(frame, ID_UPDATE_OR_REFRESH));
    EXPECT_TRUE(frame.Engine().Queue().Contains(selected));
    EXPECT_FALSE(frame.Engine().Queue().Contains(other));
    // One scheduler step starts the selected column's update.
    frame.Engine().RunScheduler(1);
    EXPECT_EQ(selected->GetUpdateState(), CColumn::RUNNING);

    // Stop ends the running update and clears the column from the queue.
    ASSERT_TRUE(ClickToolbarButton(frame, ID_STOP_OR_STOP_LOADING));
    EXPECT_EQ(selected->GetUpdateState(), CColumn::IDLE);
    EXPECT_FALSE(frame.Engine().Queue().Contains(selected));
    frame.Engine().StopAllUpdates(false);
}

// The tree's tooltip goes when the frame loses the activation (a dialog opens over it) and
// when the frame is minimised or hidden in the tray; a never-updated feed's tip has no 1970.
TEST_F(FrameFeedCommandsTest, TreeTooltipHidesWithTheFrame) {
    CTestColumn* column = AddTestColumn(frame.GetRoot(), 1);
    column->SetTitle("Never updated");
    column->SetPeriod(3600);
    CFeedTreeView& view = frame.FeedsTreeView();
    view.Refill();
    HWND tree = view.GetTreeCtrl();
    // Moves the mouse onto the item's label, then sends the view's tooltip timer message at once
    // instead of waiting for it, and reports whether the tip appeared.
    auto showTip = [&] {
        RECT rc = {};
        // The final TRUE asks for the label's rect only, not the whole row.
        TreeView_GetItemRect(tree, view.ItemOf(column), &rc, TRUE);
        // On the start of the name: the frame's narrow pane shows the rest of it cut off.
        const LPARAM at = MAKELPARAM(std::min<LONG>((rc.left + rc.right) / 2, rc.left + 4),
                                     (rc.top + rc.bottom) / 2);
        ::SendMessageA(tree, WM_MOUSEMOVE, 0, at);
        ::SendMessageA(tree, WM_TIMER, CFeedTreeView::kTooltipTimer, 0);
        return view.IsTooltipShown();
    };
    ASSERT_TRUE(showTip());
    // The column has never been updated, and its tip must not show the year 1970.
    EXPECT_EQ(view.GetTooltipText().find("1970"), std::string::npos) << view.GetTooltipText();
    // Losing activation, as happens when a dialog opens over the frame, hides the tip.
    frame.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(view.IsTooltipShown());
    ASSERT_TRUE(showTip());
    // Minimising hides the tip and also cancels a tip still waiting to show.
    frame.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_FALSE(view.IsTooltipShown());
    EXPECT_FALSE(view.IsTooltipPending());
    // Brings the frame back from the minimise above.
    frame.ShowWindow(SW_RESTORE);
}

TEST_F(FrameFeedCommandsTest, NotificationClickSelectsTheEntry) {
    CColumnGroup* group = AddGroup(frame, 1, "G");
    CTestColumn* column = AddTestColumn(*group, 2);
    // A second column at the root, so choosing the right entry is actually tested.
    AddTestColumn(frame.GetRoot(), 3);
    frame.FeedsTreeView().Refill();
    // The entry travels as a pointer in WPARAM; an LPARAM of 0 names no item.
    frame.SendMessage(UWM_SELECTENTRY, reinterpret_cast<WPARAM>(column), 0);
    std::vector<CTreeEntry*> selected = frame.FeedsTreeView().GetSelectedEntries();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.front(), column);
    // The item view follows the tree and shows the same column.
    EXPECT_EQ(frame.FeedsItemView().GetSelectedEntry(), column);
    // An entry that left the tree is not selected.
    auto* gone = new CTestColumn;
    // This column never joined any group, so the message leaves the selection on column.
    frame.SendMessage(UWM_SELECTENTRY, reinterpret_cast<WPARAM>(gone), 0);
    EXPECT_EQ(frame.FeedsTreeView().GetSelectedEntries().front(), column);
    // Deleted here because it never joined the tree.
    delete gone;
}

TEST_F(FrameFeedCommandsTest, ReadyMadeFeedsPutTheTypedTextIntoTheAddressEncoded) {
    CRssColumn::RegisterKind();
    frame.Engine().SetConnectionProbe([] { return false; });
    std::string typed;
    // The search command's dialog has its own text field; the other dialogs get the name field
    // with configuration unticked, so no sheet opens.
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        if (d.HasItem(IDC_SEARCH_SUBSCRIPTION_TEXT)) {
            d.SetText(IDC_SEARCH_SUBSCRIPTION_TEXT, typed);
        } else {
            d.SetText(IDC_NAME_TEXT, typed);
            d.SetCheck(IDC_NAME_CONFIGURE, false);
        }
        d.Click(IDOK);
    });
    // The newest root child as an RSS column, or null when it is another kind.
    auto last = [&] { return dynamic_cast<CRssColumn*>(frame.GetRoot().GetChildren().back()); };

    // A space and an ampersand, so the address holds the text only if it is encoded; it must match
    // JournalUserFeedAddress and contain no space.
    typed = "bad user&x=1";
    Command(frame, ID_NEW_LJ_USER_FEED);
    ASSERT_EQ(frame.GetRoot().GetChildren().size(), 1u);
    ASSERT_NE(last(), nullptr);
    EXPECT_EQ(last()->GetTitle(), typed);
    EXPECT_EQ(last()->GetUrl(), JournalUserFeedAddress(typed));
    EXPECT_EQ(last()->GetUrl().find(' '), std::string::npos);
    // The period and archive depth this command gives each new user feed.
    EXPECT_EQ(last()->GetPeriod(), 10800);
    EXPECT_EQ(last()->GetArchiveDepth(), 10);

    typed = "list#1";
    // A hash sign is the character to survive encoding here; the mailing-list feed also receives
    // the header and footer constants.
    Command(frame, ID_NEW_YAHOO_GROUP_FEED);
    ASSERT_EQ(frame.GetRoot().GetChildren().size(), 2u);
    EXPECT_EQ(last()->GetUrl(), MailingListFeedAddress(typed));
    EXPECT_EQ(last()->GetPrologue(), kMailingListHeader);
    EXPECT_EQ(last()->GetEpilogue(), kMailingListFooter);

    typed = "rss & atom";
    Command(frame, ID_SUBSCRIBE_DAYPOP);
    ASSERT_EQ(frame.GetRoot().GetChildren().size(), 3u);
    // The search command builds the title from the engine's name and the typed text, which is kept
    // unencoded.
    EXPECT_EQ(last()->GetTitle(), "Search DayPop for rss & atom");
    EXPECT_EQ(last()->GetUrl(),
              SearchFeedAddress(*FindSearchEngine(ID_SUBSCRIBE_DAYPOP), "rss & atom"));
    // Queued at once even though the probe reports no connection.
    EXPECT_TRUE(frame.Engine().Queue().Contains(last()));
    frame.Engine().StopAllUpdates(false);
}

TEST_F(FrameFeedCommandsTest, IntervalAndArchivingReachEveryFeedBelowTheSelectedGroup) {
    CRssColumn::RegisterKind();
    CColumnGroup* group = AddGroup(frame, 1, "G");
    CColumnGroup* inner = AddGroup(frame, 2, "Inner", group);
    auto* deep = new CRssColumn;
    deep->SetId(3);
    // Archiving starts on, so turning it off below can be seen.
    deep->SetArchive(true, 1, 50);
    inner->AddChild(deep);
    CTestColumn* web = AddTestColumn(*group, 4, ENTRY_WEB_COLUMN);
    CTestColumn* filter = AddTestColumn(*group, 5, ENTRY_AGGREGATE_COLUMN);
    CTestColumn* outside = AddTestColumn(frame.GetRoot(), 6);
    // Each column starts with a period of 3600 and update on start, so the command's defaults show
    // as changes.
    for (CColumn* c : std::vector<CColumn*>{deep, web, filter, outside}) {
        c->SetPeriod(3600);
        c->SetUpdateOnStart(true);
    }
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(group);

    // OK with the dialog's untouched values.
    CDialogDriver driver([](CDialogDriver::Dialog& d) { d.Click(IDOK); }); // the defaults
    Command(frame, ID_SET_UPDATE_INTERVAL);
    // The defaults reach the RSS column two levels down: period 0 and no update on start.
    EXPECT_EQ(deep->GetPeriod(), 0);
    EXPECT_FALSE(deep->GetUpdateOnStart());
    EXPECT_EQ(web->GetPeriod(), 0);
    EXPECT_EQ(filter->GetPeriod(), 3600); // not a kind that updates on a period
    // Not below the selected group, so untouched.
    EXPECT_EQ(outside->GetPeriod(), 3600);

    Command(frame, ID_SET_ARCHIVING);
    // Archiving with the defaults turns it off for the nested feed.
    EXPECT_FALSE(deep->GetArchiveEnabled());
}

namespace {
// Every item is marked not new and given the same published time, so only unread state tells the
// items apart.
CItemRef UnreadItem(const std::string& title, bool unread) {
    CItemRef item = MakeItem();
    item->SetTitle(title);
    item->SetUnread(unread);
    item->SetNew(false);
    item->SetPublished(1700000000);
    return item;
}
} // namespace

TEST_F(FrameFeedCommandsTest, UnreadNavigationAndTheNotificationsItem) {
    // Cleared before any list is filled; the navigation below expects the rows in the order a, b,
    // c.
    g_Settings.unreadFirst = false;
    auto* first = Add<CRssColumn>(1);
    first->SetTitle("First");
    first->SetItems({UnreadItem("a", true), UnreadItem("b", false), UnreadItem("c", true)});
    auto* second = Add<CRssColumn>(2);
    second->SetTitle("Second");
    second->SetItems({UnreadItem("d", true)});
    // Recounted after SetItems so the unread counts match the new items.
    first->Recount();
    second->Recount();
    frame.FeedsTreeView().Refill();

    // The notification window's click on an item: its column selected, the item's row too.
    CFeedItem* third = first->GetItems()[2].Get();
    // Both the column and its item "c" are named, so the list focuses that item's row.
    frame.SendMessage(UWM_SELECTENTRY, reinterpret_cast<WPARAM>(first),
                      reinterpret_cast<LPARAM>(third));
    EXPECT_EQ(frame.FeedsItemView().GetSelectedEntry(), first);
    CItemListView& list = frame.ItemListView();
    // A focused row must exist before it can be compared.
    ASSERT_GE(list.GetFocusRow(), 0);
    EXPECT_EQ(list.ItemOfRow(list.GetFocusRow()), third);

    // Back: the previous unread row ("a", over the read "b").
    Command(frame, ID_GO_BACK);
    EXPECT_EQ(list.ItemOfRow(list.GetFocusRow()), first->GetItems()[0].Get());
    // Forward twice: "c", then no unread row below it, so the next column with unread items.
    Command(frame, ID_GO_FORWARD);
    EXPECT_EQ(list.ItemOfRow(list.GetFocusRow()), third);
    Command(frame, ID_GO_FORWARD);
    // Past c there is no unread row in First, so Forward moves to Second, the next column with
    // unread items.
    EXPECT_EQ(frame.FeedsItemView().GetSelectedEntry(), second);
}

TEST_F(FrameFeedCommandsTest, FilterFromItsSheetAndItsPropertiesOnACopy) {
    int button = IDCANCEL;
    std::string title = "Linux news";
    // Fills title and search text on the sheet's visible page, then presses the button chosen for
    // this round.
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        HWND general = VisiblePage(d.Hwnd());
        ::SetDlgItemTextA(general, IDC_FILTERCOL_TITLE, title.c_str());
        ::SetDlgItemTextA(general, IDC_FILTERCOL_TEXT, "linux");
        d.Click(button);
    });
    // Cancel adds nothing.
    Command(frame, ID_NEW_FEEDS_FILTER);
    EXPECT_TRUE(frame.GetRoot().GetChildren().empty());

    button = IDOK;
    Command(frame, ID_NEW_FEEDS_FILTER);
    ASSERT_EQ(frame.GetRoot().GetChildren().size(), 1u);
    auto* filter = dynamic_cast<CAggregateColumn*>(frame.GetRoot().GetChildren().front());
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->GetTitle(), "Linux news");
    // The sheet's text field becomes the filter's pattern.
    EXPECT_EQ(filter->GetPredicate().GetPattern(), "linux");
    EXPECT_NE(frame.FeedsTreeView().ItemOf(filter), nullptr);

    frame.FeedsTreeView().SelectEntry(filter);
    button = IDCANCEL;
    title = "Changed";
    // Cancel on the properties sheet leaves the title unchanged.
    Command(frame, ID_FILTER_PROPERTIES);
    EXPECT_EQ(filter->GetTitle(), "Linux news");
    button = IDOK;
    Command(frame, ID_FILTER_PROPERTIES);
    EXPECT_EQ(filter->GetTitle(), "Changed");
    Command(frame, ID_REFILTER); // collects again; nothing to collect, nothing breaks
    EXPECT_TRUE(frame.IsEntryInTree(filter));
}

TEST_F(FrameFeedCommandsTest, MemoriesGroupAndChannelThroughTheirDialogs) {
    std::string name;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        d.SetText(IDC_MEMORIES_NAME, name);
        // An empty name is answered with Cancel, so the first command below checks that cancelling
        // adds nothing.
        d.Click(name.empty() ? IDCANCEL : IDOK);
    });
    CColumnGroup& memories = frame.GetMemoriesRoot();
    // The memories root may already hold entries, so counts are taken relative to this.
    const std::size_t before = memories.GetChildren().size();
    name = "";
    Command(frame, ID_NEW_MEMORIES_GROUP);
    EXPECT_EQ(memories.GetChildren().size(), before);

    name = "Saved";
    Command(frame, ID_NEW_MEMORIES_GROUP);
    ASSERT_EQ(memories.GetChildren().size(), before + 1);
    CTreeEntry* group = memories.GetChildren().back();
    EXPECT_EQ(group->GetType(), ENTRY_GROUP);
    EXPECT_EQ(group->GetTitle(), "Saved");
    EXPECT_NE(frame.MemoriesTreeView().ItemOf(group), nullptr);

    name = "Quotes";
    Command(frame, ID_NEW_MEMORIES_CHANNEL);
    ASSERT_EQ(memories.GetChildren().size(), before + 2);
    CTreeEntry* channel = memories.GetChildren().back();
    EXPECT_EQ(channel->GetType(), ENTRY_MEMORY_FOLDER);
    // The channel and the group get different ids.
    EXPECT_NE(channel->GetId(), group->GetId());
    EXPECT_NE(frame.MemoriesTreeView().ItemOf(channel), nullptr);

    // Retitled through its dialog.
    frame.MemoriesTreeView().SelectEntry(channel);
    name = "Sayings";
    // The properties dialog uses the same name field, so the driver retitles the channel.
    Command(frame, ID_MEMORIES_CHANNEL_PROPERTIES);
    EXPECT_EQ(channel->GetTitle(), "Sayings");
}

TEST_F(FrameFeedCommandsTest, MemoriesEntriesAreDeletedAfterTheQuestion) {
    CColumnGroup& memories = frame.GetMemoriesRoot();
    auto* channel = new CMemoryFolder;
    channel->SetId(900);
    channel->SetTitle("Quotes");
    memories.AddChild(channel);
    // The hint makes the view add the channel's item without refilling the whole tree.
    frame.SendMessage(UWM_ENTRYCHANGED, HINT_MEMORY_CHANNEL_ADDED,
                      reinterpret_cast<LPARAM>(channel));
    ASSERT_NE(frame.MemoriesTreeView().ItemOf(channel), nullptr);
    frame.MemoriesTreeView().SelectEntry(channel);

    int answer = IDNO;
    std::vector<Box> boxes;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        boxes.push_back({d.Caption(), BoxText(d)});
        d.Click(answer);
    });
    // No keeps the channel.
    Command(frame, ID_DELETE_MEMORIES_CHANNEL);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Question");
    EXPECT_TRUE(memories.Contains(channel));
    answer = IDYES;
    // The message route asks again, and Yes removes the channel from both the model and the view.
    frame.SendMessage(UWM_DELETEMEMORYENTRY, 0, 0);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_FALSE(memories.Contains(channel));
    EXPECT_EQ(frame.MemoriesTreeView().ItemOf(channel), nullptr);
}

namespace {
// Reads an item's label, up to 255 characters; if the read fails, the zeroed buffer yields an
// empty string.
std::string TreeText(HWND tree, HTREEITEM item) {
    char text[256] = {};
    TVITEMA tv = {};
    tv.mask = TVIF_TEXT | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = sizeof text;
    ::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
    return text;
}

// Items are named from the title and index, as "kept0" to "kept5", all unread. Recount runs after
// SetItems, before the feed joins its parent, so the tree labels show the counts.
CRssColumn* AddFeed(CColumnGroup& parent, int id, const std::string& title, int items) {
    auto* column = new CRssColumn;
    column->SetId(id);
    column->SetTitle(title);
    column->SetUrl("http://127.0.0.1:9/" + title);
    std::vector<CItemRef> list;
    for (int i = 0; i < items; ++i)
        list.push_back(UnreadItem(title + std::to_string(i), true));
    column->SetItems(list);
    column->Recount();
    parent.AddChild(column);
    return column;
}
} // namespace

// Deleting a feed below the selected group: the groups above it count without it at once,
// and the group's list keeps showing the other feeds' items (no "No Items" until a click).
// A feed of the group that finishes an update brings its new items into the group's list.
TEST_F(FrameFeedCommandsTest, GroupCountsAndListFollowDeletesAndUpdates) {
    g_Settings.unreadFirst = false;
    CColumnGroup* outer = AddGroup(frame, 1, "Outer");
    CColumnGroup* group = AddGroup(frame, 2, "Group", outer);
    // Three plus six plus zero items give the group's nine rows.
    CRssColumn* gone = AddFeed(*group, 3, "gone", 3);
    CRssColumn* kept = AddFeed(*group, 4, "kept", 6);
    AddFeed(*group, 5, "quiet", 0);
    CFeedTreeView& tree = frame.FeedsTreeView();
    tree.Refill();
    tree.SelectEntry(group);
    CItemListView& list = frame.ItemListView();
    ASSERT_EQ(list.GetRowCount(), 9);
    const HWND treeCtrl = tree.GetTreeCtrl();
    const std::string outerBefore = TreeText(treeCtrl, tree.ItemOf(outer));
    // The outer group's label counts the nine unread items of its nested group.
    ASSERT_NE(outerBefore.find('9'), std::string::npos) << outerBefore;

    // Yes to the delete question.
    CDialogDriver driver([&](CDialogDriver::Dialog& d) { d.Click(IDYES); });
    frame.FeedCommands().DeleteEntry(gone);
    EXPECT_EQ(frame.FeedsItemView().GetSelectedEntry(), group);
    // Only kept's six rows remain, and the deleted feed is not among the shown columns.
    EXPECT_EQ(list.GetRowCount(), 6);
    for (CTreeEntry* shown : frame.FeedsItemView().GetShownColumns())
        EXPECT_NE(shown, gone);
    const std::string groupAfter = TreeText(treeCtrl, tree.ItemOf(group));
    const std::string outerAfter = TreeText(treeCtrl, tree.ItemOf(outer));
    // Both labels drop to six at once, the outer one included.
    EXPECT_EQ(groupAfter.find('9'), std::string::npos) << groupAfter;
    EXPECT_NE(groupAfter.find('6'), std::string::npos) << groupAfter;
    EXPECT_EQ(outerAfter.find('9'), std::string::npos) << outerAfter;
    EXPECT_NE(outerAfter.find('6'), std::string::npos) << outerAfter;

    // An update of "kept" brings 200 new items; the group's list takes them in and keeps the
    // row the user was on.
    list.SelectItem(kept->GetItems()[2].Get());
    // kept's six items plus 200 new ones; with gone deleted and quiet empty, the list should reach
    // 206 rows.
    std::vector<CItemRef> items = kept->GetItems();
    for (int i = 0; i < 200; ++i)
        items.push_back(UnreadItem("new" + std::to_string(i), true));
    // Plays an update: running with its start hint, new items and recount, then idle with its
    // finish hint.
    kept->SetUpdateState(CColumn::RUNNING);
    frame.BroadcastHint(HINT_UPDATE_STARTED, kept);
    kept->SetItems(items);
    kept->Recount();
    kept->SetUpdateState(CColumn::IDLE);
    frame.BroadcastHint(HINT_UPDATE_FINISHED, kept);
    // Shown with whatever else finishes by then, a moment later.
    FrameFixture::Pump(CItemListView::kChangedRowsDelayMs + 300);
    EXPECT_EQ(list.GetRowCount(), 206);
    // The focused row is still kept's third item after 200 rows were added.
    EXPECT_EQ(list.ItemOfRow(list.GetFocusRow()), kept->GetItems()[2].Get());
}

// A change to the tree is written to "columns.dat" soon after, without waiting for the
// five-minute save: a burst of seven new feeds, then a tick two seconds later.
TEST_F(FrameFeedCommandsTest, TreeChangesAreSavedSoonAfter) {
    CRssColumn::RegisterKind();
    // The test's data folder holds the file the save writes.
    const std::string file = data.File("columns.dat");
    CColumnGroup* group = AddGroup(frame, 1, "Seven");
    // Each addition is announced with its hint, which marks the tree as changed.
    frame.BroadcastHint(HINT_GROUP_ADDED, group);
    for (int i = 0; i < 7; ++i)
        frame.BroadcastHint(HINT_RSS_ADDED, AddFeed(*group, 10 + i, "f" + std::to_string(i), 1));
    frame.Engine().StopAllUpdates(false); // the new feeds' first updates
    const std::uint32_t now = ::GetTickCount();
    // One second after the burst, the delay has not passed and no file exists yet.
    frame.Engine().OnSecondTick(now + 1000, 4);
    EXPECT_EQ(::GetFileAttributesA(file.c_str()), INVALID_FILE_ATTRIBUTES);
    // Past the short delay, the tick records the tree for saving.
    frame.Engine().OnSecondTick(now + CPeriodicSave::kSoonDelay + 100, 4);
    // The tick records the tree; the save worker writes the file a moment later.
    ASSERT_TRUE(FrameFixture::PumpUntil(
        [&] { return ::GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES; }));

    CColumnTree loaded;
    // Loaded back from disk, the tree holds the seven feeds; the group is not among the collected
    // columns.
    LoadColumns(loaded, data.Path());
    std::vector<CTreeEntry*> columns;
    loaded.GetRoot().CollectColumns(columns);
    EXPECT_EQ(columns.size(), 7u);
}

// "Configurate web feed" ticked opens the web column's sheet on the new column before it goes
// into the tree: OK keeps the sheet's edits, Cancel the dialog's values; unticked, no sheet.
TEST_F(FrameFeedCommandsTest, NewWebFeedOpensItsSheetWhenAskedTo) {
    CWebColumn::RegisterKind();
    frame.Engine().SetConnectionProbe([] { return false; });
    // Each case sets whether the box is ticked, how the sheet is closed, and how many sheets and
    // which final title to expect.
    struct Case {
        bool configure;
        int sheetButton;
        const char* url;
        const char* title;
        int sheets;
    } const cases[] = {
        {true, IDOK, "http://127.0.0.1:1/a.html", "Edited in the sheet", 1},
        {true, IDCANCEL, "http://127.0.0.1:1/b.html", "From the dialog", 1},
        {false, IDOK, "http://127.0.0.1:1/c.html", "From the dialog", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        int sheets = 0;
        // A new driver for each case, so sheets counts only that case's sheets.
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            if (d.HasItem(IDC_NEWFEED_URL)) {
                d.SetText(IDC_NEWFEED_NAME, "From the dialog");
                d.SetText(IDC_NEWFEED_URL, c.url);
                d.SetCheck(IDC_NEWFEED_CONFIGURE, c.configure);
                d.Click(IDOK);
                return;
            }
            HWND general = VisiblePage(d.Hwnd());
            // A dialog without a visible page is not the sheet and is left alone.
            if (!general)
                return;
            ++sheets;
            char url[256] = {};
            ::GetDlgItemTextA(general, IDC_WEB_PATH, url, sizeof url);
            EXPECT_STREQ(url, c.url); // the sheet shows the new column
            ::SetDlgItemTextA(general, IDC_WEB_TITLE, "Edited in the sheet");
            d.Click(c.sheetButton);
        });
        const std::size_t before = frame.GetRoot().GetChildren().size();
        Command(frame, ID_NEW_WEB_FEED);
        // Unticked, no sheet opens; ticked, exactly one.
        EXPECT_EQ(sheets, c.sheets);
        ASSERT_EQ(frame.GetRoot().GetChildren().size(), before + 1);
        CTreeEntry* web = frame.GetRoot().GetChildren().back();
        EXPECT_EQ(web->GetType(), ENTRY_WEB_COLUMN);
        // OK keeps the sheet's title; Cancel keeps the dialog's title.
        EXPECT_EQ(web->GetTitle(), c.title);
        frame.Engine().StopAllUpdates(false);
    }
}

// With the Russian language file loaded, the list's own texts come from it by id: an empty feed
// and an empty memories channel show text 452, an updating feed text 451.
TEST_F(FrameFeedCommandsTest, TheListsOwnTextsComeFromTheLanguageFile) {
    CLanguageTable& table = CLanguageTable::Instance();
    ASSERT_TRUE(table.LoadFile(GetModuleFolder() + kRussianLanguageFile));
    // Clears the language table when the test ends, also when an ASSERT returns early.
    struct Cleared {
        ~Cleared() { CLanguageTable::Instance().Clear(); }
    } cleared;
    const std::string noItems = LoadUiString(452);
    const std::string updating = LoadUiString(451);
    // The strings differ from the resource's own, so the loaded table is answering for these ids.
    ASSERT_NE(noItems, LoadResourceString(452));
    ASSERT_NE(updating, LoadResourceString(451));

    CRssColumn* feed = AddFeed(frame.GetRoot(), 1, "empty", 0);
    CFeedTreeView& tree = frame.FeedsTreeView();
    tree.Refill();
    tree.SelectEntry(feed);
    CItemListView& list = frame.ItemListView();
    // An empty feed shows the table's text for 452.
    EXPECT_EQ(list.GetEmptyText(), noItems);

    feed->SetUpdateState(CColumn::RUNNING);
    frame.BroadcastHint(HINT_UPDATE_STARTED, feed);
    // While the feed updates, the empty list shows text 451.
    EXPECT_EQ(list.GetEmptyText(), updating);
    feed->SetUpdateState(CColumn::IDLE);
    frame.BroadcastHint(HINT_UPDATE_FINISHED, feed);

    auto* channel = new CMemoryFolder;
    channel->SetId(7);
    frame.GetMemoriesRoot().AddChild(channel);
    // Fills the memories tree so the new channel gets an item that can be selected.
    frame.MemoriesTreeView().Fill();
    frame.MemoriesTreeView().SelectEntry(channel);
    // The channel's pane and the list both show text 452.
    ASSERT_EQ(GetCurrentViewPane()->GetEmptyMessage(), noItems);
    EXPECT_EQ(list.GetEmptyText(), noItems);
}
