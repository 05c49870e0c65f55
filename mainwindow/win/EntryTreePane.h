#pragma once
// What the feeds and memories views share around their tree control: the child window that
// hosts the control (sized to fill it, passing the focus on), the control with its image strip
// and the settings' font, items that stand for tree entries, the focused item's look that
// follows the focus, a refill without repainting in between, and the moves and end of a drag
// of one item inside the tree. User-interface thread only.
#include "framework/win/Handle.h"
#include "framework/win/WindowImpl.h"
#include "mainwindow/win/FeedTreeCtrl.h"

#include <commctrl.h>

#include <functional>

class CTreeEntry;

class CEntryTreePane : public CWindowImpl {
public:
    static constexpr UINT kTreeId = 1;

    // Rebuilds every item.
    virtual void Fill() = 0;
    // Fill without repainting in between, then one repaint.
    void Refill();
    void ApplyFont();
    HWND GetTreeCtrl() const { return m_tree.m_hWnd; }
    CTreeEntry* EntryOf(HTREEITEM item) const;
    bool IsDragging() const { return m_dragItem != nullptr; }

    BEGIN_MSG_MAP(CEntryTreePane)
    MESSAGE_HANDLER(WM_SIZE, OnSize)
    MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
    NOTIFY_CODE_HANDLER(NM_SETFOCUS, OnFocusChanged)
    NOTIFY_CODE_HANDLER(NM_KILLFOCUS, OnFocusChanged)
    END_MSG_MAP()

protected:
    // The hosting window, a child of `parent`; `owner` gets the private messages, `onSelect`
    // the entry of each newly selected item.
    HWND CreatePane(HWND parent, HWND owner, std::function<void(CTreeEntry*)> onSelect);
    // At WM_CREATE: the tree control (with `extraStyle`), its clicks, keys and mouse moves
    // going to OnTreeInput first, and the image strip with room for `grow` more images, which
    // `addImages` adds before the tree gets the strip; then the font. False without a control.
    bool CreateTree(DWORD extraStyle, int grow,
                    const std::function<void(HIMAGELIST)>& addImages = nullptr);
    // True when the view took the control's message.
    virtual bool OnTreeInput(UINT msg, WPARAM wParam, LPARAM lParam) = 0;

    static bool IsGroup(const CTreeEntry* entry);
    // The groups below `item` open or closed as their entries were left.
    void ApplyExpansion(HTREEITEM item);
    // A group other than `root` opened or closed by the user keeps that state; returns the
    // group, or null when the item is no such group.
    CTreeEntry* KeepExpansion(const NMTREEVIEWA& note, const CTreeEntry* root);
    // Starts dragging the item `note` names unless it is `root`; returns the drag image (the
    // caller destroys it), or null when no drag started.
    HIMAGELIST BeginEntryDrag(const NMTREEVIEWA& note, const CTreeEntry* root);

    // The item under the mouse cursor (none over empty space).
    HTREEITEM ItemUnderCursor() const;
    // While dragging: the drag image follows the mouse (`pt` in the tree's client), the item
    // under it shows as the drop target, and the cursor says whether a drop there is possible.
    void DragOver(POINT pt);
    // A mouse move: while dragging, DragOver; true when a drag runs (the move is taken).
    bool DragMoved(POINT pt);
    // Ends the drag: the drag image goes, the drop highlight too, the mouse is let go. Returns
    // the item that was dragged.
    HTREEITEM StopDragging();

    CFeedTreeCtrl m_tree;
    HWND m_owner = nullptr;
    std::function<void(CTreeEntry*)> m_onSelect;
    CImageListHandle m_images;
    HTREEITEM m_dragItem = nullptr;

private:
    LRESULT OnSize(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSetFocus(UINT, WPARAM, LPARAM, bool&);
    // The focused item's look follows the focus.
    LRESULT OnFocusChanged(int, NMHDR*, bool&);

    CFontHandle m_font;
};
