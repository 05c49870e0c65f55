#pragma once
// Where Up, Down, Page Up and Page Down take the caret of a tree, and which items are then
// selected: the caret alone, or with Shift the range from the anchor to the caret. Items are
// counted in visible order. Portable.
enum class TreeCaretKey { Up, Down, PageUp, PageDown };

struct TreeCaretMove {
    int caret = -1; // -1: the tree has no items
    int first = -1; // the selected range, first and last index
    int last = -1;
};

// `caret` and `anchor` are indexes (-1: none; a missing anchor is the old caret, a missing
// caret starts at the top); `page` is the number of rows the tree shows.
TreeCaretMove MoveTreeCaret(int count, int caret, int anchor, TreeCaretKey key, int page,
                            bool extend);
