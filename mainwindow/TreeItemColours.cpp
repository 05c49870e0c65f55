/*
 * Chooses the colours of a tree row. Drop target and focus override everything, then selection,
 * then a column's own state. Each result sets only the parts it marks with setText and setBack.
 */
#include "mainwindow/TreeItemColours.h"

#include "columns/Column.h"
#include "columns/TreeEntry.h"

namespace {

constexpr std::uint32_t kDropText = 0xff0000;
constexpr std::uint32_t kDropBack = 0xD2BDB6;
constexpr std::uint32_t kFeedsSelectedBack = 0xF5DACA;
constexpr std::uint32_t kMemoriesSelectedBack = 0xE0E0E0;
constexpr std::uint32_t kMemoriesText = 0x1C0000;
constexpr std::uint32_t kUpdatingText = 0x8000;
constexpr std::uint32_t kUnreadText = 0x80;

TreeItemColours Colours(std::uint32_t text, std::uint32_t back) {
    TreeItemColours colours;
    // Both text and background are set, and frame stays off.
    colours.setText = colours.setBack = true;
    colours.text = text;
    colours.back = back;
    return colours;
}

TreeItemColours TextOnly(std::uint32_t text) {
    TreeItemColours colours;
    colours.setText = true;
    colours.text = text;
    return colours;
}

bool IsUnreadTreeColumn(const CTreeEntry* entry) {
    // Plug-in columns and aggregates are not among these, so the unread tree colours none of them.
    return entry && (entry->GetType() == ENTRY_RSS_COLUMN || entry->GetType() == ENTRY_WEB_COLUMN);
}

// A column's own text colour: green while an update of it is under way, dark red while it has
// unread items.
TreeItemColours ColumnColours(const CTreeEntry* entry) {
    if (!entry)
        return {};
    const std::int32_t type = entry->GetType();
    // Only these three kinds can be updating. Aggregates are coloured by unread count alone, and
    // every other kind gets no colour.
    if (type == ENTRY_RSS_COLUMN || type == ENTRY_WEB_COLUMN || type == ENTRY_PLUGIN_COLUMN) {
        const auto* column = dynamic_cast<const CColumn*>(entry);
        if (column && column->GetUpdateState() != CColumn::IDLE)
            return TextOnly(kUpdatingText);
    } else if (type != ENTRY_AGGREGATE_COLUMN) {
        return {};
    }
    // Updating wins over unread, because the updating test returns first.
    return entry->GetUnreadCount() > 0 ? TextOnly(kUnreadText) : TreeItemColours{};
}

} // namespace

TreeItemColours TreeItemColoursOf(TreeLook look, const CTreeEntry* entry, TreeItemMarks marks) {
    // In the unread tree, rows that are not RSS or web columns get no colours at all, even when
    // selected or a drop target.
    if (look == TreeLook::Unread && !IsUnreadTreeColumn(entry))
        return {};
    if (marks.dropTarget)
        return Colours(kDropText, kDropBack);
    if (marks.focused) {
        // A focused row uses the drop colours and adds a frame.
        TreeItemColours colours = Colours(kDropText, kDropBack);
        colours.frame = true;
        return colours;
    }
    if (look == TreeLook::Memories) {
        if (marks.selected)
            return Colours(0, kMemoriesSelectedBack);
        // A memories row without an entry gets no colour.
        return entry ? TextOnly(kMemoriesText) : TreeItemColours{};
    }
    if (marks.selected)
        return Colours(0, kFeedsSelectedBack);
    return ColumnColours(entry);
}
