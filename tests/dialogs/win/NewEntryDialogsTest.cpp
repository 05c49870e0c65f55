// The new-feed, name, filter rule and find dialogs driven like a user: the clipboard's text
// as the address, the required texts refused on OK with their message (the dialog stays
// open), the memories names refused silently, the filter rule's lists by position, and the
// find dialog's flags. Each dialog is photographed for review.
#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/RssColumn.h"
#include "columns/RssFilterRule.h"
#include "dialogs/win/EnterUrlDialog.h"
#include "dialogs/win/FilterRuleDialog.h"
#include "dialogs/win/FindItemsDialog.h"
#include "dialogs/win/MemoriesGroupNameDialog.h"
#include "dialogs/win/MemoriesNameDialog.h"
#include "dialogs/win/NameDialog.h"
#include "dialogs/win/NewEntryCommands.h"
#include "dialogs/win/NewLjUserFeedDialog.h"
#include "dialogs/win/NewRssFeedDialog.h"
#include "dialogs/win/NewWebFeedDialog.h"
#include "dialogs/win/NewYahooGroupFeedDialog.h"
#include "framework/win/DialogDriver.h"
#include "resources/DialogIds.h"
#include "tests/controls/win/ScreenShot.h"
#include "tests/dialogs/win/SheetTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

void SetClipboard(const std::string& text) {
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    if (!text.empty()) {
        HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        std::memcpy(::GlobalLock(memory), text.c_str(), text.size() + 1);
        ::GlobalUnlock(memory);
        ::SetClipboardData(CF_TEXT, memory);
    }
    ::CloseClipboard();
}

void Photograph(CDialogDriver::Dialog& d, const std::string& name) {
    ::ShowWindow(d.Hwnd(), SW_SHOW);
    ::UpdateWindow(d.Hwnd());
    SaveScreenShot(d.Hwnd(), name);
}

} // namespace

// The RSS dialog takes the clipboard's whole text as its address, so the address box holds the
// full sentence and not just the address inside it. The web-feed dialog is opened with m_url
// already set, and it keeps that value although the clipboard holds text.
TEST(NewEntryDialogs, NewFeedsTakeTheClipboardsWholeText) {
    InitDialogControls();
    const std::string sentence = "Read this: https://example.org/feed.xml today";
    SetClipboard(sentence);
    {
        CNewRssFeedDialog dialog;
        std::string url, title;
        bool configure = false;
        // The callback reads the controls into locals, and the assertions run on them after
        // DoModal returns. Clicking Cancel is what ends the modal loop.
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            url = d.Text(IDC_NEWFEED_URL);
            title = d.Text(IDC_NEWFEED_NAME);
            configure = d.IsChecked(IDC_NEWFEED_CONFIGURE);
            Photograph(d, "dialog-new-rss-feed");
            d.Click(IDCANCEL);
        });
        // The Cancel click ends DoModal with IDCANCEL. The title default and the ticked configure
        // box are what the dialog shows on opening, since the callback changes neither.
        EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
        EXPECT_EQ(url, sentence);
        EXPECT_EQ(title, "New RSS Feed");
        EXPECT_TRUE(configure);
    }
    SetClipboard("no address here");
    CNewWebFeedDialog dialog;
    dialog.m_url = "kept";
    std::string url, name;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        url = d.Text(IDC_NEWFEED_URL);
        name = d.Text(IDC_NEWFEED_NAME);
        Photograph(d, "dialog-new-web-feed");
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
    EXPECT_EQ(url, "kept");
    EXPECT_EQ(name, "New Column");
    // Emptying the clipboard here means a later test never finds this test's text as its address.
    SetClipboard("");
}

// The clipboard is empty, so the address box opens empty. The first OK is refused for the empty
// title. After "Use Title from RSS feed" is ticked, the second OK is refused for the empty
// address. The third OK, with an address, closes the dialog.
TEST(NewEntryDialogs, RequiredTextsAreRefusedWithTheirMessages) {
    InitDialogControls();
    SetClipboard("");
    // New RSS feed: empty title without "Use Title from RSS feed" is refused, then the
    // address; with the box ticked and an address, OK is accepted.
    CNewRssFeedDialog rss;
    std::vector<std::string> messages;
    std::vector<std::string> captions;
    int step = 0;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        // Index 0 is the feed dialog itself. Higher indexes are the message boxes raised over it
        // by a refused OK, and the code below reads and dismisses them.
        if (d.Index() == 0) {
            d.SetText(IDC_NEWFEED_NAME, "");
            d.Click(IDOK); // message box: title
            // The dialog still existing after OK is what shows the refusal kept it open.
            EXPECT_TRUE(d.Exists());
            d.Click(IDC_NEWFEED_RSS_TITLE);
            d.Click(IDOK); // message box: address
            EXPECT_TRUE(d.Exists());
            d.SetText(IDC_NEWFEED_URL, "http://example.org/rss");
            d.Click(IDOK);
            return;
        }
        // step counts the message boxes as they appear, so only the first one, the title refusal,
        // is photographed.
        ++step;
        captions.push_back(d.Caption());
        // The message box's text is its static control; read every child's text.
        std::string all;
        // Each child's text is joined with "|", so find can locate the message whichever child
        // holds it; the button's text is collected too. Text past 255 characters per child is cut
        // off.
        for (HWND c = ::GetWindow(d.Hwnd(), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
            char text[256] = {};
            ::GetWindowTextA(c, text, sizeof text);
            all += std::string(text) + "|";
        }
        messages.push_back(all);
        if (step == 1)
            Photograph(d, "message-need-more-information");
        d.Click(IDOK);
    });
    EXPECT_EQ(rss.DoModal(nullptr), IDOK);
    // Exactly two refusals: the title first, then the address. A third box would mean OK was
    // refused even with the box ticked and an address given.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("Enter Feed Title"), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("Enter Feed URL"), std::string::npos) << messages[1];
    EXPECT_EQ(captions[0], "Need more information");
    // Clicking IDC_NEWFEED_RSS_TITLE is what set m_titleFromFeed, and the address typed last is
    // what was stored.
    EXPECT_TRUE(rss.m_titleFromFeed);
    EXPECT_EQ(rss.m_url, "http://example.org/rss");
}

// run drives one name dialog through the same steps: photograph it, press OK while it is empty,
// type "Name" and press OK again. A case with a message expects exactly one message box containing
// that text. A case with nullptr expects the empty OK to be refused with no box at all.
TEST(NewEntryDialogs, NameDialogs) {
    InitDialogControls();
    struct Case {
        const char* photo;
        const char* message; // nullptr: refused silently
    };
    // The lambda takes the common base CNameEntryDialog, so one sequence serves every name dialog
    // and m_name is read the same way for each.
    auto run = [](CNameEntryDialog& dialog, const Case& c) {
        int boxes = 0;
        std::string boxText;
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            if (d.Index() == 0) {
                Photograph(d, c.photo);
                d.Click(IDOK); // empty: refused
                EXPECT_TRUE(d.Exists()) << c.photo;
                // The memories dialogs name their edit IDC_MEMORIES_NAME, and the others use
                // IDC_NAME_TEXT. HasItem picks whichever this dialog has.
                const int edit = d.HasItem(IDC_MEMORIES_NAME) ? IDC_MEMORIES_NAME : IDC_NAME_TEXT;
                d.SetText(edit, "Name");
                d.Click(IDOK);
                return;
            }
            // boxes counts the message boxes. Their children's texts are joined with no separator
            // and searched below.
            ++boxes;
            for (HWND ch = ::GetWindow(d.Hwnd(), GW_CHILD); ch; ch = ::GetWindow(ch, GW_HWNDNEXT)) {
                char text[256] = {};
                ::GetWindowTextA(ch, text, sizeof text);
                boxText += text;
            }
            d.Click(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(nullptr), IDOK) << c.photo;
        EXPECT_EQ(dialog.m_name, "Name");
        if (c.message) {
            EXPECT_EQ(boxes, 1) << c.photo;
            EXPECT_NE(boxText.find(c.message), std::string::npos) << boxText;
        } else {
            EXPECT_EQ(boxes, 0) << c.photo;
        }
    };
    CNameDialog group;
    run(group, {"dialog-feeds-group", "Enter Group Title"});
    CNewLjUserFeedDialog lj;
    run(lj, {"dialog-new-lj-user-feed", "Specify LJ user name"});
    CNewYahooGroupFeedDialog yahoo;
    run(yahoo, {"dialog-new-yahoo-group-feed", "Specify Group Title"});
    CMemoriesNameDialog memories;
    run(memories, {"dialog-memories-name", nullptr});
    CMemoriesGroupNameDialog memoriesGroup;
    run(memoriesGroup, {"dialog-memories-group-name", nullptr});
}

// OK is accepted with nothing typed, and m_url comes back as the empty string.
TEST(NewEntryDialogs, EnterUrlEndsWithOkWhateverItHolds) {
    InitDialogControls();
    CEnterUrlDialog dialog;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        Photograph(d, "dialog-enter-url");
        d.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
    EXPECT_EQ(dialog.m_url, "");
}

// The combo boxes list their entries by position. The rule's field code selects entry 4, and
// NOT_CONTAINS and DECLINE both select entry 1. The second run maps position 0 of field and
// condition, and position 2 of action, back to rule values.
TEST(NewEntryDialogs, FilterRuleListsByPosition) {
    InitDialogControls();
    CRssFilterRule rule;
    rule.SetFields(CFilterRuleBase::LINK); // code 2: the fifth name
    rule.SetCondition(CFilterRuleBase::NOT_CONTAINS);
    rule.SetAction(CFilterRuleBase::DECLINE);
    rule.SetPattern("old");
    std::vector<std::string> names;
    rule.GetFieldNames(names);
    // The field list must have five names, so that names[4] below exists for the comparison.
    ASSERT_EQ(names.size(), 5u);
    {
        int field = -1, condition = -1, action = -1;
        std::string fieldText;
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            field = static_cast<int>(
                ::SendDlgItemMessageA(d.Hwnd(), IDC_FILTER_FIELD, CB_GETCURSEL, 0, 0));
            condition = static_cast<int>(
                ::SendDlgItemMessageA(d.Hwnd(), IDC_FILTER_CONDITION, CB_GETCURSEL, 0, 0));
            action = static_cast<int>(
                ::SendDlgItemMessageA(d.Hwnd(), IDC_FILTER_ACTION, CB_GETCURSEL, 0, 0));
            fieldText = d.Text(IDC_FILTER_FIELD);
            // The pattern is edited and the dialog is then cancelled, so the assertion after it
            // shows Cancel copies nothing back into the rule.
            d.SetText(IDC_FILTER_TEXT, "changed");
            Photograph(d, "dialog-filter-properties");
            d.Click(IDCANCEL);
        });
        CFilterRuleDialog dialog(rule);
        EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
        EXPECT_EQ(field, 4);
        EXPECT_EQ(fieldText, names[4]);
        EXPECT_EQ(condition, 1);
        EXPECT_EQ(action, 1);
        EXPECT_EQ(rule.GetPattern(), "old"); // Cancel leaves the rule
    }
    // Field 0 should read back as ALL_FIELDS, condition 0 as CONTAINS and action 2 as MARK_READ.
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        ::SendDlgItemMessageA(d.Hwnd(), IDC_FILTER_FIELD, CB_SETCURSEL, 0, 0);
        ::SendDlgItemMessageA(d.Hwnd(), IDC_FILTER_CONDITION, CB_SETCURSEL, 0, 0);
        ::SendDlgItemMessageA(d.Hwnd(), IDC_FILTER_ACTION, CB_SETCURSEL, 2, 0);
        d.SetText(IDC_FILTER_TEXT, "new");
        // The single click leaves match case ticked, and the dialog writes that back on OK, as
        // GetMatchCase shows.
        d.Click(IDC_FILTER_MATCH_CASE);
        d.Click(IDOK);
    });
    CFilterRuleDialog dialog(rule);
    EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
    EXPECT_EQ(rule.GetFields(), CFilterRuleBase::ALL_FIELDS);
    EXPECT_EQ(rule.GetCondition(), CFilterRuleBase::CONTAINS);
    EXPECT_EQ(rule.GetAction(), CFilterRuleBase::MARK_READ);
    EXPECT_EQ(rule.GetPattern(), "new");
    EXPECT_TRUE(rule.GetMatchCase());
}

// m_matchCase is set before opening, yet the box shows unchecked and m_matchCase is false after
// OK. The store box is hidden while m_storeResults still comes back true, and the focus starts in
// the text box.
TEST(NewEntryDialogs, FindItemsClearsItsFlagsOnOpening) {
    InitDialogControls();
    CFindItemsDialog dialog;
    dialog.m_text = "needle";
    dialog.m_matchCase = true;
    bool storeVisible = true;
    int focus = 0;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        EXPECT_FALSE(d.IsChecked(IDC_FIND_MATCH_CASE));
        EXPECT_EQ(d.Text(IDC_FIND_TEXT), "needle");
        // Visibility and focus are read while the dialog is open, because both are lost once
        // DoModal returns.
        storeVisible = ::IsWindowVisible(d.Item(IDC_FIND_STORE)) != FALSE;
        focus = d.FocusId();
        Photograph(d, "dialog-find-entries");
        d.Click(IDC_FIND_UNREAD);
        d.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
    EXPECT_FALSE(storeVisible);
    EXPECT_EQ(focus, IDC_FIND_TEXT);
    EXPECT_TRUE(dialog.m_unreadOnly);
    EXPECT_FALSE(dialog.m_matchCase);
    EXPECT_TRUE(dialog.m_storeResults);
}

// "Find Entries" opens over its owner, not in the corner of the screen.
TEST(NewEntryDialogs, FindItemsOpensOverItsOwner) {
    InitDialogControls();
    // The centre of this rectangle is (800, 620). The owner's actual rectangle is read again after
    // the dialog closes, so the comparison holds even if the window was placed differently.
    RECT place = {560, 420, 1040, 820};
    HWND owner = ::CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                   place.left, place.top, place.right - place.left,
                                   place.bottom - place.top, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    RECT shown = {};
    CFindItemsDialog dialog;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        ::GetWindowRect(d.Hwnd(), &shown);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(owner), IDCANCEL);
    RECT outer = {};
    ::GetWindowRect(owner, &outer);
    // Integer halves of both rectangles are compared with a 2-pixel tolerance, which absorbs
    // rounding when the dialog's size is odd.
    EXPECT_NEAR((shown.left + shown.right) / 2, (outer.left + outer.right) / 2, 2);
    EXPECT_NEAR((shown.top + shown.bottom) / 2, (outer.top + outer.bottom) / 2, 2);
    ::DestroyWindow(owner);
}

// Cancel makes the RSS command return nullptr and set configure to false. OK makes it return a
// CRssColumn with the typed title and address. The group command returns a group with the typed
// name. Both entries end up under the root with different ids.
TEST(NewEntryDialogs, CommandsCreateTheirEntries) {
    InitDialogControls();
    CRssColumn::RegisterKind();
    SetClipboard("");
    CColumnTree tree;
    // configure starts true, so the first case proves the command writes false on Cancel and is
    // not just leaving the value alone.
    bool configure = true;
    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) { d.Click(IDCANCEL); });
        EXPECT_EQ(RunNewRssFeedCommand(tree, nullptr, configure), nullptr);
        EXPECT_FALSE(configure);
    }
    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            d.SetText(IDC_NEWFEED_NAME, "Planet");
            d.SetText(IDC_NEWFEED_URL, "http://example.org/planet.xml");
            d.Click(IDOK);
        });
        CTreeEntry* entry = RunNewRssFeedCommand(tree, nullptr, configure);
        ASSERT_NE(entry, nullptr);
        auto* column = dynamic_cast<CRssColumn*>(entry);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->GetOwnTitle(), "Planet");
        EXPECT_EQ(column->GetUrl(), "http://example.org/planet.xml");
        // configure is true because the configure box opens ticked, as the first test shows, and
        // this driver never touches it.
        EXPECT_TRUE(configure);
    }
    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            d.SetText(IDC_NAME_TEXT, "News");
            d.Click(IDOK);
        });
        CColumnGroup* group = RunNewGroupCommand(tree, nullptr);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->GetOwnTitle(), "News");
    }
    // The cancelled command added nothing: only the feed and the group are under the root, and
    // their ids differ.
    ASSERT_EQ(tree.GetRoot().GetChildren().size(), 2u);
    EXPECT_NE(tree.GetRoot().GetChildren()[0]->GetId(), tree.GetRoot().GetChildren()[1]->GetId());
}
