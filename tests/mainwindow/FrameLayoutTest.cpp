// The frame's layout rules: the layout commands and what they keep, an entry's own view mode,
// the maximised preview and its saved positions, which panes show, and what is stored at
// close.
#include "mainwindow/FrameLayout.h"

#include <gtest/gtest.h>

namespace {

class FrameLayoutTest : public ::testing::Test {
protected:
    FrameLayoutTest() {
        settings.twoPaneMode = 1;
        settings.columnItemsPos = 250;
        settings.columnTreePos = 180;
        settings.memoriesVisible = true;
        layout.Reload();
        // As in a frame whose window has been laid out with the saved positions.
        layout.SetPositionsRestored();
    }
    CSettings settings;
    CFrameLayout layout{settings};
};

} // namespace

TEST_F(FrameLayoutTest, LayoutCommandsSwitchOnlyWhenDifferentAndKeepTheItemListPosition) {
    EXPECT_FALSE(layout.SetLayout(CFrameLayout::THREE_PANEL, 300));
    EXPECT_EQ(settings.columnItemsPos, 250); // nothing changed, nothing kept

    ASSERT_TRUE(layout.SetLayout(CFrameLayout::NEWSPAPER, 320));
    EXPECT_EQ(layout.GetMode(), CFrameLayout::NEWSPAPER);
    EXPECT_EQ(settings.twoPaneMode, 0);
    EXPECT_EQ(settings.columnItemsPos, 320);
    EXPECT_FALSE(layout.SetLayout(CFrameLayout::NEWSPAPER, 10));

    ASSERT_TRUE(layout.SetLayout(CFrameLayout::THREE_PANEL, 0));
    EXPECT_EQ(settings.twoPaneMode, 1);
    EXPECT_EQ(layout.ItemsPosToRestore(), 320);
}

TEST_F(FrameLayoutTest, ItemListPositionNeverComesBackBelowFifty) {
    for (int stored : {0, -5, 49}) {
        settings.columnItemsPos = stored;
        EXPECT_EQ(layout.ItemsPosToRestore(), 50) << stored;
    }
    settings.columnItemsPos = 51;
    EXPECT_EQ(layout.ItemsPosToRestore(), 51);
    // A collapsed-looking position is not kept as one either.
    layout.SetLayout(CFrameLayout::NEWSPAPER, 3);
    EXPECT_EQ(settings.columnItemsPos, 50);
}

TEST_F(FrameLayoutTest, AnEntrysViewModeOverridesTheSettingWithoutChangingIt) {
    struct Case {
        int setting;
        int viewMode;
        int shown;
    } const cases[] = {
        {1, 0, CFrameLayout::NEWSPAPER},   {1, 1, CFrameLayout::THREE_PANEL},
        {1, 2, CFrameLayout::THREE_PANEL}, {0, 2, CFrameLayout::NEWSPAPER},
        {0, 1, CFrameLayout::THREE_PANEL}, {0, 7, CFrameLayout::NEWSPAPER},
    };
    for (const Case& c : cases) {
        settings.twoPaneMode = c.setting;
        layout.Reload();
        const bool changed = layout.FollowEntryViewMode(c.viewMode, 200);
        EXPECT_EQ(layout.GetMode(), c.shown) << c.setting << " " << c.viewMode;
        EXPECT_EQ(changed, c.shown != c.setting) << c.setting << " " << c.viewMode;
        EXPECT_EQ(settings.twoPaneMode, c.setting);
    }
}

TEST_F(FrameLayoutTest, MaximisedPreviewSavesPositionsAndIsIgnoredWhileBrowsing) {
    layout.SetBrowserTabCurrent(true);
    EXPECT_FALSE(layout.ToggleMaximizePreview(200, 300));
    EXPECT_FALSE(layout.IsPreviewMaximized());
    layout.SetBrowserTabCurrent(false);

    ASSERT_TRUE(layout.ToggleMaximizePreview(210, 310));
    EXPECT_TRUE(layout.IsPreviewMaximized());
    EXPECT_EQ(layout.SavedTreePos(), 210);
    EXPECT_EQ(layout.SavedItemsPos(), 310);
    CFrameLayout::Panes panes = layout.GetPanes();
    EXPECT_FALSE(panes.tree);
    EXPECT_FALSE(panes.itemList);
    EXPECT_TRUE(panes.preview);

    // Closing now stores the positions from before, not the collapsed ones.
    layout.StorePositions(0, 0);
    EXPECT_EQ(settings.columnTreePos, 210);
    EXPECT_EQ(settings.columnItemsPos, 310);

    ASSERT_TRUE(layout.ToggleMaximizePreview(0, 0));
    panes = layout.GetPanes();
    EXPECT_TRUE(panes.tree);
    EXPECT_TRUE(panes.itemList);
    EXPECT_EQ(layout.SavedTreePos(), 210); // given back by the frame
}

TEST_F(FrameLayoutTest, MaximisedInTheNewspaperKeepsOnlyTheTree) {
    layout.SetLayout(CFrameLayout::NEWSPAPER, 280);
    ASSERT_TRUE(layout.ToggleMaximizePreview(190, 5));
    EXPECT_EQ(layout.SavedTreePos(), 190);
    EXPECT_EQ(settings.columnItemsPos, 280); // the hidden list's 5 is not taken
    const CFrameLayout::Panes panes = layout.GetPanes();
    EXPECT_FALSE(panes.tree);
    EXPECT_TRUE(panes.newspaper);
    EXPECT_FALSE(panes.itemList);
}

TEST_F(FrameLayoutTest, PanesFollowLayoutTogglesAndBrowserTabs) {
    struct Case {
        int mode;
        bool hideWhileBrowsing;
        bool browserTab;
        bool memories;
        bool tree, mem, list, preview, newspaper;
    } const cases[] = {
        {1, false, false, true, true, true, true, true, false},
        {0, false, false, true, true, true, false, false, true},
        {1, true, false, true, true, true, true, true, false},
        {1, true, true, true, false, true, true, true, false},
        {1, false, true, false, true, false, true, true, false},
        {0, true, true, true, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        settings.twoPaneMode = c.mode;
        settings.memoriesVisible = c.memories;
        layout.Reload();
        if (layout.HidesTreeWhileBrowsing() != c.hideWhileBrowsing)
            layout.ToggleHideTreeWhileBrowsing();
        layout.SetBrowserTabCurrent(c.browserTab);
        const CFrameLayout::Panes p = layout.GetPanes();
        EXPECT_EQ(p.tree, c.tree);
        EXPECT_EQ(p.memories, c.mem);
        EXPECT_EQ(p.itemList, c.list);
        EXPECT_EQ(p.preview, c.preview);
        EXPECT_EQ(p.newspaper, c.newspaper);
    }
}

TEST_F(FrameLayoutTest, TogglesChangeTheirSettings) {
    EXPECT_TRUE(layout.SetVertical(!settings.layoutVertical));
    EXPECT_FALSE(layout.SetVertical(settings.layoutVertical));
    const bool memories = settings.memoriesVisible;
    layout.ToggleMemories();
    EXPECT_NE(settings.memoriesVisible, memories);
    const bool descriptions = settings.descShow;
    layout.ToggleDescriptions();
    EXPECT_NE(settings.descShow, descriptions);
}

TEST_F(FrameLayoutTest, StoredPositionsOnlyFromPanesThatAreShown) {
    layout.StorePositions(222, 333);
    EXPECT_EQ(settings.columnTreePos, 222);
    EXPECT_EQ(settings.columnItemsPos, 333);
    // The newspaper hides the item list: its position stays as kept.
    layout.SetLayout(CFrameLayout::NEWSPAPER, 333);
    layout.StorePositions(230, 7);
    EXPECT_EQ(settings.columnTreePos, 230);
    EXPECT_EQ(settings.columnItemsPos, 333);
    // An entry showing three panels while the user's choice is the newspaper.
    layout.FollowEntryViewMode(1, 0);
    layout.StorePositions(230, 90);
    EXPECT_EQ(settings.columnItemsPos, 333);
}

TEST_F(FrameLayoutTest, NoPositionIsKeptBeforeTheWindowIsLaidOut) {
    // The frame is made with the last selected entry, whose own layout may be the newspaper,
    // before its splitters have a size: what they report then is no position of the user's.
    CSettings fresh;
    fresh.twoPaneMode = 1;
    fresh.columnItemsPos = 250;
    fresh.columnTreePos = 180;
    CFrameLayout starting{fresh};
    starting.Reload();
    ASSERT_TRUE(starting.FollowEntryViewMode(CFrameLayout::NEWSPAPER, 3));
    starting.StorePositions(0, 3);
    EXPECT_EQ(fresh.columnItemsPos, 250);
    EXPECT_EQ(fresh.columnTreePos, 180);
    EXPECT_EQ(starting.ItemsPosToRestore(), 250);

    // Once laid out, leaving the three panels keeps the list's position again.
    starting.SetPositionsRestored();
    ASSERT_TRUE(starting.FollowEntryViewMode(CFrameLayout::THREE_PANEL, 0));
    ASSERT_TRUE(starting.FollowEntryViewMode(CFrameLayout::NEWSPAPER, 270));
    EXPECT_EQ(fresh.columnItemsPos, 270);
}
