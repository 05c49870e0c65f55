// The ids the frame fills in at run time name an entry by their offset in each range; the
// placeholder of the found-feeds menu (40300) names none.
#include "mainwindow/CommandRanges.h"

#include <gtest/gtest.h>

namespace {
struct Case {
    int id;
    DynamicCommandKind kind;
    int index;
};

TEST(CommandRangesTest, EachIdNamesItsRangeAndIndex) {
    using K = DynamicCommandKind;
    const Case cases[] = {
        {40299, K::None, -1},
        {40300, K::None, -1}, // "No Items Discovered": no feed, never index -1
        {40301, K::DiscoveredFeed, 0},
        {40325, K::DiscoveredFeed, 24},
        {40399, K::DiscoveredFeed, 98},
        {40400, K::ItemToMemories, 0},
        {40599, K::ItemToMemories, 199},
        {40600, K::SelectionToMemories, 0},
        {40799, K::SelectionToMemories, 199},
        {40800, K::ScriptColumn, 0},
        {40999, K::ScriptColumn, 199},
        {41000, K::None, -1},
        {49999, K::None, -1},
        {50000, K::Style, 0},
        {50099, K::Style, 99},
        {50100, K::PluginFeed, 0},
        {50198, K::PluginFeed, 98},
        {50199, K::None, -1}, // "No Plugins Availible"
        {50079, K::Style, 79},
        {50080, K::None, -1}, // the search-engine subscriptions
        {50082, K::None, -1},
        {50083, K::Style, 83},
        {50200, K::None, -1},
        {0, K::None, -1},
        {-1, K::None, -1},
    };
    for (const Case& c : cases) {
        const DynamicCommand got = ClassifyDynamicCommand(c.id);
        EXPECT_EQ(got.kind, c.kind) << c.id;
        EXPECT_EQ(got.index, c.index) << c.id;
    }
}

TEST(CommandRangesTest, TheMenusLimitsFitTheirRanges) {
    EXPECT_LE(ID_DISCOVERED_FEED_BASE + kMaxDiscoveredFeedEntries - 1, ID_DISCOVERED_FEED_LAST);
    EXPECT_LE(ID_STYLE_FIRST + kMaxStyleEntries - 1, ID_STYLE_LAST);
    // 99 plug-ins: 50100-50198; the placeholder 50199 is never a plug-in's.
    EXPECT_EQ(ID_PLUGIN_FIRST + kMaxPluginEntries - 1, 50198);
    EXPECT_EQ(ID_PLUGINS_NONE, 50199);
}
} // namespace
