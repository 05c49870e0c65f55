/*
 * Answers tree-view custom draw. At prepaint it asks for per-item notices. At each item's prepaint
 * it sets the colours from TreeItemColoursOf and asks for a postpaint when a frame is wanted. At
 * postpaint it outlines the item's label.
 */
#include "mainwindow/win/TreeItemDraw.h"

#include "columns/TreeEntry.h"

bool IsFocusedTreeItem(HWND tree, HTREEITEM item) {
    // The caret counts only while the tree itself holds keyboard focus.
    return item && ::GetFocus() == tree && TreeView_GetSelection(tree) == item;
}

LRESULT DrawTreeItem(NMTVCUSTOMDRAW& draw, HWND tree, TreeLook look, bool selected) {
    auto item = reinterpret_cast<HTREEITEM>(draw.nmcd.dwItemSpec);
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
        TreeItemMarks marks;
        marks.dropTarget =
            (TreeView_GetItemState(tree, item, TVIS_DROPHILITED) & TVIS_DROPHILITED) != 0;
        marks.focused = IsFocusedTreeItem(tree, item);
        marks.selected = selected;
        const auto* entry = reinterpret_cast<const CTreeEntry*>(draw.nmcd.lItemlParam);
        const TreeItemColours paint = TreeItemColoursOf(look, entry, marks);
        if (paint.setText)
            draw.clrText = paint.text;
        if (paint.setBack)
            draw.clrTextBk = paint.back;
        // CDRF_NEWFONT makes the control use the colours changed above.
        return CDRF_NEWFONT | (paint.frame ? CDRF_NOTIFYPOSTPAINT : 0);
    }
    case CDDS_ITEMPOSTPAINT: {
        RECT rc = {};
        // TRUE asks for the label rectangle only, so the frame follows the text rather than the
        // whole row.
        if (draw.nmcd.hdc && TreeView_GetItemRect(tree, item, &rc, TRUE)) {
            HBRUSH frame = ::CreateSolidBrush(kTreeFocusFrame);
            ::FrameRect(draw.nmcd.hdc, &rc, frame);
            ::DeleteObject(frame);
        }
        return CDRF_DODEFAULT;
    }
    default:
        return CDRF_DODEFAULT;
    }
}

LRESULT DrawTreeItem(NMHDR* header, HWND tree, TreeLook look) {
    auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(header);
    auto item = reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec);
    // The selected state is read only at item prepaint, the one stage that uses it.
    const bool selected = draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT &&
                          (TreeView_GetItemState(tree, item, TVIS_SELECTED) & TVIS_SELECTED);
    return DrawTreeItem(*draw, tree, look, selected);
}
