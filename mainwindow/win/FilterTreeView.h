#pragma once
// The unread tree: under the root "Unread", every RSS and web column of the feed-tree document
// that has unread items, flat, sorted by title when the settings sort the trees. It follows the
// frame's change hints, keeps its selection across rebuilds, and steps to the next or previous
// of its columns, wrapping around. User-interface thread only.
#include "framework/win/Handle.h"
#include "framework/win/WindowImpl.h"
#include "mainwindow/win/HintTarget.h"

#include <commctrl.h>

#include <functional>
#include <unordered_map>
#include <vector>

class CColumnTree;
class CTreeEntry;

class CFilterTreeView : public CWindowImpl, public CHintTarget {
    DECLARE_WND_CLASS("GpFilterTreeView")
public:
    static constexpr UINT kTreeId = 1;
    // Feeds that gain their first unread items close together join the list in one rebuild,
    // this long after the first (a timer: keys and clicks are never queued behind it).
    static constexpr UINT_PTR kRebuildTimer = 1;
    static constexpr UINT kRebuildDelayMs = 300;

    HWND Create(HWND parent, CColumnTree* document,
                std::function<void(CTreeEntry*)> onSelect = nullptr);
    // A double click on a column (the frame opens its page).
    void SetOpenHandler(std::function<void(CTreeEntry*)> onOpen) { m_onOpen = std::move(onOpen); }
    void OnEntryHint(int code, CTreeEntry* entry) override;
    // One hint for many entries: a change of marks rebuilds the list at most once.
    void OnEntriesHint(int code, const std::vector<CTreeEntry*>& entries);
    // Also while the tree is hidden (it hears no hints then).
    void ReleaseEntry(CTreeEntry* entry) override;
    void Rebuild();
    bool IsRebuildPending() const { return m_rebuildPending; }
    // The tree font from the settings' "treefont".
    void ApplyFont();
    // Empties the tree (its remembered selection stays): a hidden tree hears no hints, so it
    // keeps no entry that could leave the document meanwhile.
    void Clear();
    void SelectNext() { Step(true); }
    void SelectPrevious() { Step(false); }
    const std::vector<CTreeEntry*>& GetColumns() const { return m_columns; }
    HWND GetTreeCtrl() const { return m_tree; }
    // The column whose item is selected, or none.
    CTreeEntry* GetSelectedEntry() const;
    HTREEITEM ItemOf(const CTreeEntry* entry) const;

    BEGIN_MSG_MAP(CFilterTreeView)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_SIZE, OnSize)
    MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
    MESSAGE_HANDLER(WM_TIMER, OnTimer)
    NOTIFY_CODE_HANDLER(TVN_SELCHANGEDA, OnSelChanged)
    NOTIFY_CODE_HANDLER(NM_CUSTOMDRAW, OnCustomDraw)
    NOTIFY_CODE_HANDLER(NM_SETFOCUS, OnFocusChanged)
    NOTIFY_CODE_HANDLER(NM_KILLFOCUS, OnFocusChanged)
    NOTIFY_CODE_HANDLER(NM_DBLCLK, OnDoubleClick)
    END_MSG_MAP()

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSize(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSetFocus(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnTimer(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSelChanged(int, NMHDR*, bool&);
    LRESULT OnCustomDraw(int, NMHDR*, bool&);
    // The focused item's look follows the focus.
    LRESULT OnFocusChanged(int, NMHDR*, bool&);
    LRESULT OnDoubleClick(int, NMHDR*, bool&);

    static bool Shows(const CTreeEntry* entry);
    void Insert(CTreeEntry* column);
    void Update(CTreeEntry* column);
    void Remove(CTreeEntry* entry);
    void SortList();
    void Select(CTreeEntry* entry);
    void Step(bool forward);
    void ScheduleRebuild();
    void StopRebuildTimer();

    HWND m_tree = nullptr;
    CColumnTree* m_document = nullptr;
    std::function<void(CTreeEntry*)> m_onSelect;
    std::function<void(CTreeEntry*)> m_onOpen;
    std::vector<CTreeEntry*> m_columns; // in display order
    std::unordered_map<const CTreeEntry*, HTREEITEM> m_items;
    HTREEITEM m_root = nullptr;
    int m_selectedId = -1;
    bool m_rebuilding = false;
    bool m_rebuildPending = false;
    CImageListHandle m_images;
    CFontHandle m_font;
};
