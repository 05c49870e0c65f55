#pragma once
// The colours the three trees paint an item in: the drop target and the focused item stand
// out alike (the focused one also gets a frame), selected items have their own background,
// and otherwise a column's text tells that it is updating or has unread items. Portable, so
// that the choice is the same in every tree and can be checked without a window.
#include <cstdint>

class CTreeEntry;

enum class TreeLook {
    Feeds,    // the feeds tree: every entry
    Unread,   // the unread tree: only its RSS and web columns are painted specially
    Memories, // the memories tree: groups and memories folders
};

// What the tree control knows of the item being painted.
struct TreeItemMarks {
    bool dropTarget = false;
    bool focused = false; // the caret, while the tree has the keyboard focus
    bool selected = false;
};

// A colour is a COLORREF value (0x00bbggrr).
struct TreeItemColours {
    bool setText = false;
    std::uint32_t text = 0;
    bool setBack = false;
    std::uint32_t back = 0;
    bool frame = false; // a one-pixel frame in kTreeFocusFrame around the text, after painting
};

constexpr std::uint32_t kTreeFocusFrame = 0x800000;

TreeItemColours TreeItemColoursOf(TreeLook look, const CTreeEntry* entry, TreeItemMarks marks);
