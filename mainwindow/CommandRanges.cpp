#include "mainwindow/CommandRanges.h"

namespace {
struct Range {
    int first;
    int last;
    int base; // the id of index 0
    DynamicCommandKind kind;
};

// In the order the frame tests them, after its fixed ids.
constexpr Range kRanges[] = {
    {ID_SERVICE_FIRST, ID_SERVICE_LAST, ID_SERVICE_FIRST, DynamicCommandKind::ScriptColumn},
    {ID_ITEM_TO_MEMORIES_FIRST, ID_ITEM_TO_MEMORIES_LAST, ID_ITEM_TO_MEMORIES_FIRST,
     DynamicCommandKind::ItemToMemories},
    {ID_SELECTION_TO_MEMORIES_FIRST, ID_SELECTION_TO_MEMORIES_LAST, ID_SELECTION_TO_MEMORIES_FIRST,
     DynamicCommandKind::SelectionToMemories},
    {ID_DISCOVERED_FEED_FIRST, ID_DISCOVERED_FEED_LAST, ID_DISCOVERED_FEED_BASE,
     DynamicCommandKind::DiscoveredFeed},
    {ID_STYLE_FIRST, ID_STYLE_LAST, ID_STYLE_FIRST, DynamicCommandKind::Style},
    {ID_PLUGIN_FIRST, ID_PLUGIN_LAST, ID_PLUGIN_FIRST, DynamicCommandKind::PluginFeed},
};
} // namespace

DynamicCommand ClassifyDynamicCommand(int id) {
    // Fixed commands inside the ranges are theirs: the search-engine subscriptions sit among
    // the style ids, the "No Plugins Availible" placeholder at the end of the plug-ins'.
    if ((id >= ID_SUBSCRIBE_FEEDSTER && id <= ID_SUBSCRIBE_BLOGDIGGER) || id == ID_PLUGINS_NONE)
        return {};
    for (const Range& range : kRanges) {
        if (id < range.first || id > range.last)
            continue;
        // Below the range's base (40300, the placeholder of the found-feeds menu) no entry is
        // named: an index of -1 would read before the list.
        if (id < range.base)
            return {};
        return {range.kind, id - range.base};
    }
    return {};
}
