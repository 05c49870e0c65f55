#pragma once
// The command ids the frame fills in at run time: feeds found in the shown page, memories
// folders of the two "To Memories" menus, search-template scripts, XSL styles and plug-ins.
// Each range is inclusive; an id names an entry by its index in the list the menu was filled
// from.
#include "resources/CommandIds.h"

enum class DynamicCommandKind {
    None,
    DiscoveredFeed,      // 40301 + n: the n-th feed found in the current browser tab
    ItemToMemories,      // 40400 + n: the selected item into the n-th memories folder
    SelectionToMemories, // 40600 + n: the page selection into the n-th memories folder
    ScriptColumn,        // 40800 + n: a new script column from the n-th script
    Style,               // 50000 + n: the n-th XSL style
    PluginFeed,          // 50100 + n: a new plug-in feed of the n-th plug-in
};

struct DynamicCommand {
    DynamicCommandKind kind = DynamicCommandKind::None;
    int index = -1;
};

// The last id of each range.
constexpr int ID_DISCOVERED_FEED_LAST = 40399;
constexpr int ID_ITEM_TO_MEMORIES_LAST = 40599;
constexpr int ID_SELECTION_TO_MEMORIES_LAST = 40799;
constexpr int ID_SERVICE_LAST = 40999;
constexpr int ID_STYLE_LAST = 50099;
constexpr int ID_PLUGIN_LAST = 50199;
// The found feeds are counted from 40301: 40300 is the id of the menu's "No Items Discovered"
// entry, which names no feed.
constexpr int ID_DISCOVERED_FEED_BASE = ID_DISCOVERED_FEED_FIRST + 1;
// How many entries the menus take at most.
constexpr int kMaxDiscoveredFeedEntries = 25;
constexpr int kMaxStyleEntries = 25;
constexpr int kMaxPluginEntries = 99;

// What a command id names; kind None (index -1) for ids outside the ranges, for 40300, and for
// the fixed commands among them (50080-50082, 50199).
DynamicCommand ClassifyDynamicCommand(int id);
