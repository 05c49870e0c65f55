/*
 * Computes the caret and selected range after a key in a list of count rows in visible order.
 */
#include "mainwindow/TreeCaretMove.h"

#include <algorithm>

TreeCaretMove MoveTreeCaret(int count, int caret, int anchor, TreeCaretKey key, int page,
                            bool extend) {
    TreeCaretMove move;
    // No items: caret, first and last all stay -1.
    if (count <= 0)
        return move;
    const int step = std::max(page, 1);
    int next = caret;
    if (caret < 0 || caret >= count) {
        // An invalid caret goes to row 0 whatever the key is.
        next = 0;
    } else {
        switch (key) {
        case TreeCaretKey::Up:
            next = caret - 1;
            break;
        case TreeCaretKey::Down:
            next = caret + 1;
            break;
        case TreeCaretKey::PageUp:
            next = caret - step;
            break;
        case TreeCaretKey::PageDown:
            next = caret + step;
            break;
        }
        // Moves past either end stop at the first or last row: with count 10, caret 8 and page 5,
        // PageDown gives 13, clamped to 9.
        next = std::clamp(next, 0, count - 1);
    }
    move.caret = next;
    move.first = move.last = next;
    if (extend) {
        int from =
            anchor >= 0 && anchor < count ? anchor : (caret >= 0 && caret < count ? caret : next);
        move.first = std::min(from, next);
        move.last = std::max(from, next);
    }
    return move;
}
