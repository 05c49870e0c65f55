// Tab, Enter and Space before the panes see them: where the focus goes, what opens, and when
// the keys are left alone.
#include "mainwindow/FrameKeys.h"

#include <gtest/gtest.h>

namespace {

// Key codes given as ClassifyFrameKey's first argument; kLetterA is a key outside the three the
// frame handles.
constexpr unsigned kTab = 0x09;
constexpr unsigned kEnter = 0x0D;
constexpr unsigned kSpace = 0x20;
constexpr unsigned kLetterA = 0x41;

// Builds the context of a frame with an entry selected, so that Enter has something to open; the
// cases below switch single fields on or off to reach their own answer.
FrameKeyContext Context(FramePane focus, bool threePanel = true) {
    FrameKeyContext c;
    c.focus = focus;
    c.threePanel = threePanel;
    c.entrySelected = true;
    return c;
}

} // namespace

TEST(FrameKeys, TabWalksTheShownPanes) {
    struct Case {
        FramePane focus;
        bool threePanel;
        FrameKeyAction action;
    } const cases[] = {
        {FramePane::FeedsTree, true, FrameKeyAction::FocusItemList},
        {FramePane::ItemList, true, FrameKeyAction::FocusPage},
        {FramePane::Page, true, FrameKeyAction::FocusFeedsTree},
        {FramePane::MemoriesTree, true, FrameKeyAction::FocusFeedsTree},
        {FramePane::Other, true, FrameKeyAction::FocusFeedsTree},
        // The newspaper has no item list: the tree goes straight to the page.
        {FramePane::FeedsTree, false, FrameKeyAction::FocusPage},
        {FramePane::Page, false, FrameKeyAction::FocusFeedsTree},
    };
    // The two false arguments are the modifier flags; with both clear, Tab moves to the next pane
    // shown, and the memories tree and Other both go back to the feeds tree.
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyFrameKey(kTab, false, false, Context(c.focus, c.threePanel)), c.action)
            << static_cast<int>(c.focus) << " " << c.threePanel;
    // With the first flag set, Tab leaves the panes alone and asks for the next view tab instead.
    EXPECT_EQ(ClassifyFrameKey(kTab, true, false, Context(FramePane::ItemList)),
              FrameKeyAction::NextViewTab);
}

TEST(FrameKeys, EnterOpensTheSelectedEntry) {
    EXPECT_EQ(ClassifyFrameKey(kEnter, false, false, Context(FramePane::FeedsTree)),
              FrameKeyAction::EditSelected);
    EXPECT_EQ(ClassifyFrameKey(kEnter, false, false, Context(FramePane::Page)),
              FrameKeyAction::EditSelected);
    // With the first flag set, Enter opens the entry's page from the feeds, filters and memories
    // trees and from the item list, but from the page itself it does nothing.
    for (FramePane pane : {FramePane::FeedsTree, FramePane::FiltersTree, FramePane::MemoriesTree,
                           FramePane::ItemList})
        EXPECT_EQ(ClassifyFrameKey(kEnter, true, false, Context(pane)),
                  FrameKeyAction::OpenEntryPage);
    EXPECT_EQ(ClassifyFrameKey(kEnter, true, false, Context(FramePane::Page)),
              FrameKeyAction::None);

    // Enter is ignored when no entry is selected, and when a browser tab is current even though
    // the focus is on the tree.
    FrameKeyContext none = Context(FramePane::FeedsTree);
    none.entrySelected = false;
    EXPECT_EQ(ClassifyFrameKey(kEnter, false, false, none), FrameKeyAction::None);
    FrameKeyContext browsing = Context(FramePane::FeedsTree);
    browsing.browserTabCurrent = true;
    EXPECT_EQ(ClassifyFrameKey(kEnter, false, false, browsing), FrameKeyAction::None);
}

// Space alone moves forward and with the second flag back; the first flag turns both into jumps to
// the next or previous column with unread items.
TEST(FrameKeys, SpaceMovesThroughUnreadItemsAndColumns) {
    const FrameKeyContext c = Context(FramePane::ItemList);
    EXPECT_EQ(ClassifyFrameKey(kSpace, false, false, c), FrameKeyAction::Forward);
    EXPECT_EQ(ClassifyFrameKey(kSpace, false, true, c), FrameKeyAction::Back);
    EXPECT_EQ(ClassifyFrameKey(kSpace, true, false, c), FrameKeyAction::NextUnreadColumn);
    EXPECT_EQ(ClassifyFrameKey(kSpace, true, true, c), FrameKeyAction::PreviousUnreadColumn);
}

TEST(FrameKeys, KeysAreLeftAloneOutsideTheFrameInBrowserTabsAndForScriptColumns) {
    for (unsigned key : {kTab, kEnter, kSpace}) {
        EXPECT_EQ(ClassifyFrameKey(key, false, false, Context(FramePane::Outside)),
                  FrameKeyAction::None);
        EXPECT_EQ(ClassifyFrameKey(key, true, false, Context(FramePane::BrowserTab)),
                  FrameKeyAction::None);
        // A field of the newspaper or the preview types its space and takes its Enter.
        EXPECT_EQ(ClassifyFrameKey(key, false, false, Context(FramePane::PageField)),
                  FrameKeyAction::None);
        EXPECT_EQ(ClassifyFrameKey(key, true, true, Context(FramePane::PageField)),
                  FrameKeyAction::None);
        // A selected script column makes all three keys pass through, even with the focus on the
        // feeds tree.
        FrameKeyContext script = Context(FramePane::FeedsTree);
        script.scriptColumnSelected = true;
        EXPECT_EQ(ClassifyFrameKey(key, false, false, script), FrameKeyAction::None);
    }
    // A key other than Tab, Enter or Space gives None even with a flag set and the focus in a
    // pane.
    EXPECT_EQ(ClassifyFrameKey(kLetterA, true, false, Context(FramePane::FeedsTree)),
              FrameKeyAction::None);
}
