#pragma once
// The feeds tree, the left pane: the feed-tree document's groups and columns with their counts,
// images and colours, in a tree control hosted by this window. It keeps its own multiple
// selection (Ctrl and Shift clicks), moves entries by dragging inside the tree, makes a column
// of an address dropped from another program, shows a context menu per entry kind, and reacts
// to the frame's change hints. User-interface thread only.
#include "framework/win/DropTarget.h"
#include "mainwindow/FaviconMap.h"
#include "mainwindow/win/EntryTreePane.h"
#include "mainwindow/win/HintTarget.h"

#include <commctrl.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CColumnTree;
class CTreeEntry;

class CFeedTreeView : public CEntryTreePane, public CHintTarget {
    DECLARE_WND_CLASS("GpFeedTreeView")
public:
    static constexpr UINT kDroppedText = WM_USER + 104;
    // Posted to itself: the items of the entries marked since are brought up to date.
    static constexpr UINT kRefreshMarked = WM_USER + 105;
    static constexpr UINT_PTR kTooltipTimer = 438;
    // While the tooltip shows: checks that the mouse is still over its item.
    static constexpr UINT_PTR kTooltipCheckTimer = 439;
    static constexpr UINT kTooltipCheckMs = 200;

    CFeedTreeView() = default;
    ~CFeedTreeView() override;

    // `owner` gets the private messages; `onSelect` is told the entry that became selected.
    HWND Create(HWND parent, HWND owner, CColumnTree* document,
                std::function<void(CTreeEntry*)> onSelect = nullptr);
    // A plain click on the entry that is already alone selected: the control tells of no
    // change, but a search or another view may stand where that entry's items were.
    void SetReselectHandler(std::function<void(CTreeEntry*)> onReselect) {
        m_onReselect = std::move(onReselect);
    }
    void OnEntryHint(int code, CTreeEntry* entry) override;
    // One hint for many entries: a change of marks updates each item and each group above
    // them once, and sorts each group once.
    void OnEntriesHint(int code, const std::vector<CTreeEntry*>& entries);
    // The entry's tree item goes (with the items below it) and leaves the selection.
    void ReleaseEntry(CTreeEntry* entry) override;

    // Brings the marked entries' items (and their groups' and the root's, once each) up to
    // date now instead of on the posted message.
    void RefreshMarked();
    bool HasMarkedEntries() const { return !m_marked.empty(); }

    // Rebuilds every item (without repainting in between).
    void Fill() override;
    void SelectEntry(CTreeEntry* entry);
    // The tooltip goes (and a pending one is not shown) when the mouse can no longer leave
    // the tree to hide it: the frame lost the activation to a dialog, or hid in the tray.
    void HideTooltip();
    void SelectNextUnreadColumn();
    void SelectPreviousUnreadColumn();
    std::vector<CTreeEntry*> GetSelectedEntries() const;
    // Each selected group replaced by every column below it.
    std::vector<CTreeEntry*> GetSelectedColumns() const;
    // Moves the dragged entry, then every other selected one, relative to the drop target
    // (none: to the end of the root), as a release of the mouse does.
    void DropEntries(CTreeEntry* dragged, CTreeEntry* target, bool ctrl);
    // A text dropped from another program becomes a new column.
    void TakeDroppedText(const std::string& text);

    HTREEITEM ItemOf(const CTreeEntry* entry) const;
    HIMAGELIST GetImageList() const { return m_images.Get(); }
    const FaviconMap& GetFavicons() const { return m_favicons; }
    // Selection state of an item in the view's own multiple selection.
    bool IsItemSelected(HTREEITEM item) const;
    // The left click on an item as the tree control gets it (for tests and the control).
    void ClickItem(HTREEITEM item, bool ctrl, bool shift);
    bool IsTooltipShown() const { return m_tipShown; }
    bool IsTooltipPending() const { return m_tipPending; }
    const std::string& GetTooltipText() const { return m_tipText; }
    HWND GetTooltipWindow() const { return m_tooltip; }
    // The entry the tooltip is about (shown or pending); none without one.
    CTreeEntry* GetTooltipEntry() const { return m_tipItem ? EntryOf(m_tipItem) : nullptr; }

    BEGIN_MSG_MAP(CFeedTreeView)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    MESSAGE_HANDLER(kDroppedText, OnDroppedText)
    MESSAGE_HANDLER(kRefreshMarked, OnRefreshMarked)
    MESSAGE_HANDLER(WM_TIMER, OnTimer)
    NOTIFY_CODE_HANDLER(TVN_SELCHANGEDA, OnSelChanged)
    NOTIFY_CODE_HANDLER(TVN_ITEMEXPANDEDA, OnItemExpanded)
    NOTIFY_CODE_HANDLER(TVN_BEGINDRAGA, OnBeginDrag)
    NOTIFY_CODE_HANDLER(NM_CUSTOMDRAW, OnCustomDraw)
    NOTIFY_CODE_HANDLER(NM_RCLICK, OnRightClick)
    NOTIFY_CODE_HANDLER(NM_DBLCLK, OnDoubleClick)
    NOTIFY_CODE_HANDLER(TTN_GETDISPINFOA, OnTooltipText)
    NOTIFY_CODE_HANDLER(TTN_GETDISPINFOW, OnTooltipTextWide)
    CHAIN_MSG_MAP(CEntryTreePane)
    END_MSG_MAP()

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnDroppedText(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnRefreshMarked(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnTimer(UINT, WPARAM id, LPARAM, bool& handled);
    LRESULT OnSelChanged(int, NMHDR*, bool&);
    LRESULT OnItemExpanded(int, NMHDR*, bool&);
    LRESULT OnBeginDrag(int, NMHDR*, bool&);
    LRESULT OnCustomDraw(int, NMHDR*, bool&);
    // The owner opens the entry's page; the tree still expands or collapses a group.
    LRESULT OnDoubleClick(int, NMHDR* header, bool&);
    LRESULT OnRightClick(int, NMHDR*, bool&);
    LRESULT OnTooltipText(int, NMHDR*, bool&);
    LRESULT OnTooltipTextWide(int, NMHDR*, bool&);
    void CreateTooltip();
    // The tracking tooltip follows the item under the mouse (a point in the tree's client).
    void TrackTooltip(POINT pt);
    // The item the tooltip is about, when the mouse is still over it in the tree; none
    // otherwise (the mouse left without a leave notification, or the rows moved under it).
    HTREEITEM ItemStillUnderMouse() const;
    // A scroll of the control: the tooltip's row moved away from the mouse; a sideways
    // scroll the user made is the position the view keeps.
    void OnTreeScrolled(UINT msg, WPARAM wParam);
    // Scrolls up or down (never sideways) until the item's row is in view.
    void ScrollIntoView(HTREEITEM item);
    // The tree's left edge goes back to where the user last scrolled it sideways (the left
    // end unless they did): selecting, filling and dropping never scroll it.
    void KeepLeftEdge();
    // How far the tree can be scrolled sideways now: 0 without a bar.
    int FurthestScrollX() const;
    bool OnTreeInput(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Up, Down, Page Up and Page Down: true when the view moved the caret itself.
    bool OnCaretKey(WPARAM key, bool shift);
    // The control's parent hears of a selection that the view changed itself, by the key or
    // the click (`action`) that changed it.
    void NotifySelChanged(HTREEITEM oldItem, HTREEITEM newItem, UINT action);
    // Moves the caret without the control's notification (the view tells the parent itself).
    void MoveCaret(HTREEITEM item);

    HTREEITEM InsertEntry(CTreeEntry* entry, HTREEITEM parent);
    void InsertChildren(CTreeEntry* group, HTREEITEM item);
    void UpdateEntry(CTreeEntry* entry);
    void UpdateEntries(const std::vector<CTreeEntry*>& entries);
    // Item changes made while one lives leave the control's scroll bars alone until the
    // outermost ends. Wine's tree sets and redraws them on every item whose text or image
    // changes (milliseconds each on a display server: a thousand queued feeds froze the window
    // for half a minute); its next paint, which each changed item asks for, sets them once.
    class CBatch {
    public:
        explicit CBatch(CFeedTreeView& view);
        ~CBatch();
        CBatch(const CBatch&) = delete;
        CBatch& operator=(const CBatch&) = delete;

    private:
        CFeedTreeView& m_view;
    };
    // Called before an item changes inside a batch.
    void HoldScrollBars();
    // The entry's item is brought up to date with the others marked, on one posted message.
    void MarkForRefresh(CTreeEntry* entry);
    // Up to `most` of the marked entries (with their groups and the root).
    void RefreshMarked(std::size_t most);
    // A message's share: every feed queued at once changes a thousand items, which under Wine
    // hold the window for a tenth of a second and more; a message brings kRefreshMost of them
    // up to date and leaves the rest to the next.
    void RefreshSomeMarked();
    // Brings the item up to date; true when its entry's title changed since the item was
    // sorted, so its group is sorted again.
    bool UpdateItem(HTREEITEM item, const CTreeEntry& entry);
    bool NoteSortTitle(const CTreeEntry& entry);
    // The image of the entry's own icon: a plug-in column's plug-in icon, an RSS or web
    // column's cached site icon; -1 for none.
    int IconImageOf(const CTreeEntry& entry) const;
    void DeleteEntry(CTreeEntry* entry);
    void SortChildren(HTREEITEM parent);
    // A title that changed (a feed's own title taken from its first download, a rename) can
    // put its item out of order: the groups of retitled entries are sorted again, once per
    // refresh. Nothing walks the items to find out (under Wine each step is a round trip).
    void SortGroups(const std::unordered_set<CTreeEntry*>& groups);
    void SetItemSelected(HTREEITEM item, bool on);
    void ClearSelection(HTREEITEM keep = nullptr);
    void SelectSingle(HTREEITEM item);
    // Exactly these items are selected afterwards.
    void SetSelection(const std::vector<HTREEITEM>& items);
    void EndDrag(bool drop, POINT pt);

    CColumnTree* m_document = nullptr;
    std::function<void(CTreeEntry*)> m_onReselect;
    std::unordered_map<int, HTREEITEM> m_items;
    // What each item shows: its text, images and boldness as last given to the control.
    struct ItemLook {
        std::wstring text;
        int image = -1;
        int selectedImage = -1;
        bool bold = false;
        bool operator==(const ItemLook& other) const {
            return image == other.image && selectedImage == other.selectedImage &&
                   bold == other.bold && text == other.text;
        }
    };
    std::unordered_map<HTREEITEM, ItemLook> m_looks;
    // The hash of each entry's title as it was when its item was last sorted.
    std::unordered_map<int, std::size_t> m_sortTitles;
    // Entries whose update state changed since the last refresh: a thousand feeds queued in
    // one pass cost one refresh of each item and of their groups, not one of every group and
    // the root per feed. Live entries only (ReleaseEntry takes them out).
    std::unordered_set<CTreeEntry*> m_marked;
    // A refresh is posted, or waits on kRefreshTimer.
    bool m_refreshPosted = false;
    static constexpr UINT_PTR kRefreshTimer = 1;
    static constexpr DWORD kRefreshGapMs = 250;
    static constexpr std::size_t kRefreshMost = 200;
    DWORD m_lastRefresh = 0;
    int m_batchDepth = 0;
    bool m_scrollBarsHeld = false;
    HTREEITEM m_root = nullptr;
    FaviconMap m_favicons;              // site icon file name to image index
    std::vector<HTREEITEM> m_selection; // the view's own multiple selection
    HTREEITEM m_anchor = nullptr;
    bool m_settingSelection = false;
    HIMAGELIST m_dragImage = nullptr;
    std::string m_droppedText;
    HWND m_tooltip = nullptr;
    HTREEITEM m_tipItem = nullptr;
    bool m_tipShown = false;
    bool m_tipPending = false;
    bool m_tracking = false;
    POINT m_tipPoint = {0, 0};
    std::string m_tipText;
    int m_userScrollX = 0;        // the sideways position the user chose
    bool m_scrollingBack = false; // the view itself scrolls sideways
    std::wstring m_tipWide;       // the text as the wide request gets it
    CDropTargetRegistration m_dropRegistration;
};
