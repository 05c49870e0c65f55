// The caret keys of the trees: one step or a page, held at the ends; with Shift the range from
// the anchor (or the old caret) to the new caret, without it the caret alone.
#include "mainwindow/TreeCaretMove.h"

#include <gtest/gtest.h>

namespace {

TEST(TreeCaretMoveTest, KeysMoveAndExtend) {
    using K = TreeCaretKey;
    struct Row {
        int count, caret, anchor;
        K key;
        int page;
        bool extend;
        int wantCaret, wantFirst, wantLast;
    } rows[] = {
        {10, 4, 4, K::Down, 5, false, 5, 5, 5},
        {10, 4, 4, K::Up, 5, false, 3, 3, 3},
        {10, 4, 2, K::Down, 5, true, 5, 2, 5},      // extends from the anchor
        {10, 4, 6, K::Up, 5, true, 3, 3, 6},        // anchor below the caret
        {10, 4, 6, K::Down, 5, true, 5, 5, 6},      // shrinks towards the anchor
        {10, 4, -1, K::Down, 5, true, 5, 4, 5},     // no anchor: from the old caret
        {10, 1, 1, K::PageDown, 4, true, 5, 1, 5},  // a page of four rows
        {10, 8, 8, K::PageDown, 4, false, 9, 9, 9}, // held at the end
        {10, 2, 5, K::PageUp, 4, true, 0, 0, 5},    // held at the top
        {10, 0, 0, K::Up, 4, true, 0, 0, 0},
        {10, 3, 3, K::PageDown, 0, false, 4, 4, 4}, // an empty page still moves a row
        {10, -1, -1, K::Down, 4, true, 0, 0, 0},    // no caret: the first item
        {0, -1, -1, K::Down, 4, true, -1, -1, -1},  // no items
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "caret " << r.caret << " anchor " << r.anchor << " key "
                                        << static_cast<int>(r.key));
        TreeCaretMove move = MoveTreeCaret(r.count, r.caret, r.anchor, r.key, r.page, r.extend);
        EXPECT_EQ(move.caret, r.wantCaret);
        EXPECT_EQ(move.first, r.wantFirst);
        EXPECT_EQ(move.last, r.wantLast);
    }
}

} // namespace
