#pragma once
// The item list of the three-panel layout: one row per item of the current item view, in
// seven fixed columns, with preview lines, marking read on a timer, the persistent and flagged
// toggles, deletion, the context menu and the change hints. Rows hold counted references to
// their items (released with the rows); the marks go through the owning column, so a merge
// running meanwhile carries them over.
#include "columns/ItemRef.h"
#include "columns/WebResult.h"
#include "controls/win/ItemListCtrl.h"
#include "mainwindow/PointerIndex.h"
#include "mainwindow/PreviewMeasure.h"
#include "mainwindow/win/HintTarget.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CFeedItem;
class CItemView;
class CTreeEntry;
struct CWebItem;

class CItemListView : public CItemListCtrl, public CHintTarget {
    DECLARE_WND_CLASS("GpItemListView")
public:
    static constexpr UINT_PTR kMarkReadTimer = 104;
    // Updates of a group's feeds that end close together are shown together, this long after
    // the first of them (a timer: keys and clicks are never queued behind it).
    static constexpr UINT_PTR kChangedRowsTimer = 106;
    static constexpr UINT kChangedRowsDelayMs = 300;
    static constexpr int kContextMenu = 377;
    enum Column {
        COL_READ = 0,
        COL_TITLE,
        COL_RECEIVED,
        COL_SUBJECT,
        COL_AUTHOR,
        COL_PERSISTENT,
        COL_FLAGGED,
        COLUMN_COUNT
    };
    // Longest description text a preview line measures and draws.
    static constexpr std::size_t kMaxPreviewText = 4096;

    CItemListView() = default;
    ~CItemListView() override;

    // `owner` gets the private messages (the main frame).
    HWND Create(HWND parent, HWND owner, UINT id = 0);
    // Called when the user selects a row, with its item and the column that owns it (the
    // frame shows the item in the preview).
    using SelectionHandler = std::function<void(const CItemRef& item, CTreeEntry* column)>;
    void SetSelectionHandler(SelectionHandler handler) { m_onSelect = std::move(handler); }
    // A chosen web record, with the web column whose template holds it.
    using WebSelectionHandler =
        std::function<void(const CWebResultRef& record, CTreeEntry* column)>;
    void SetWebSelectionHandler(WebSelectionHandler handler) { m_onSelectWeb = std::move(handler); }
    struct RowItem;
    // Called when a refresh hands a row on from what it stood for to its successor (a merge's
    // copy of the item, the same web record fetched again), so that whoever holds the one
    // the list showed (the preview) holds the successor; `changed` when the successor shows
    // otherwise than what it follows.
    using HandOnHandler = std::function<void(const RowItem& from, const RowItem& to, bool changed)>;
    void SetHandOnHandler(HandOnHandler handler) { m_onHandOn = std::move(handler); }
    void OnEntryHint(int code, CTreeEntry* entry) override;
    // Rows of a column about to be freed go at once (the frame fills the list again after).
    void ReleaseEntry(CTreeEntry* entry) override;

    // Rebuilds the current item view and fills the rows again.
    void Refill();
    // After the program settings changed: the rows are built again only when a setting they
    // show changed (fonts, descriptions, highlighting, grouping, encoding, language); else
    // they are drawn again as they are, keeping selection and scroll position.
    void ApplySettings();
    // Rebuilds the current item view and changes the rows by what changed: rows of items no
    // longer shown go, rows of new items come in at their places, the other rows stay as they
    // are with their selection and focus (an item a merge replaced hands them to its
    // successor), and the list keeps its scroll position.
    void RefreshChangedRows();
    // Whether changed rows wait for the timer.
    bool IsRefreshPending() const { return m_refreshPending; }
    void SelectNextUnread();
    void SelectPreviousUnread();
    bool SelectItem(const CFeedItem* item);
    void MarkSelectedRead() { MarkSelected(false); }
    void MarkSelectedUnread() { MarkSelected(true); }
    void MarkAllRead() { MarkAll(false); }
    void MarkAllUnread() { MarkAll(true); }
    void TogglePersistent();
    // Title, Received, Subject, Author or Flagged on or off, kept in the settings' header
    // map; other columns are always shown. The column's new state.
    bool ToggleColumn(int column);
    void DeleteSelected();
    void SaveColumnWidths() const;
    void ApplyFonts();
    bool IsMarkReadTimerRunning() const { return m_timerRunning; }
    // The pending mark-read of the selection is dropped (the items it would mark may be gone).
    void StopMarkReadTimer();
    // What a row stands for: a feed item, or a web column's record with its column.
    struct RowItem {
        CItemRef item;
        CWebResultRef record;
        CTreeEntry* webColumn = nullptr;
        // The feed column whose list the item was taken from (none when it came through a
        // search column): its merges link the item to its successor.
        CTreeEntry* owner = nullptr;
        // The same item or record (rows are renumbered by every refill).
        bool SameAs(const RowItem& other) const {
            return item.Get() == other.item.Get() && record.get() == other.record.get() &&
                   webColumn == other.webColumn;
        }
    };
    // The row standing for the same item or record now; -1 when none does.
    int RowOfSame(const RowItem& item) const;
    const RowItem* RowItemOf(int row) const;
    // The row's feed item (none for a web record).
    CFeedItem* ItemOfRow(int row) const;
    CWebResult* WebRecordOfRow(int row) const;
    int RowOfItem(const CFeedItem* item) const;
    // The description text a preview line shows (cut by the settings and bounded).
    static std::string PreviewText(const CFeedItem& item);
    // "[year.month.day hour:minute]" in local time.
    static std::string FormatReceived(std::int64_t time);

    BEGIN_MSG_MAP(CItemListView)
    MESSAGE_HANDLER(WM_TIMER, OnTimer)
    MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDownView)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    CHAIN_MSG_MAP(CItemListCtrl)
    END_MSG_MAP()

protected:
    LRESULT NotifyParent(int code, NMITEMLIST& info) override;

private:
    LRESULT OnTimer(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnKeyDownView(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool&);

    void CreateColumns();
    // The rows of the current item view, built anew.
    void FillRows();
    // What a fill measures preview lines with: the width table when the code page and the
    // font allow it (lineHeight above 0), else the system's layout on `dc`.
    struct PreviewMeasure {
        HDC dc = nullptr;
        int width = 40;
        int lineHeight = 0;
        CTextWidths widths;
    };
    static void LoadPreviewWidths(HDC dc, PreviewMeasure& measure);
    static int MeasurePreview(const std::string& text, const PreviewMeasure& measure);
    CListRow MakeFeedRow(const CItemRef& item, const PreviewMeasure& measure, CTreeEntry* owner);
    CListRow MakeWebRow(const CWebItem& web);
    // Sets up `measure` on `dc` for the preview lines of a fill.
    void StartPreviewMeasure(HDC dc, PreviewMeasure& measure);
    // The steps of RefreshChangedRows. Rows that stand for what is still shown keep their
    // place in it.
    void MatchShownRows(const CItemView& view, int rowCount);
    // A row whose item or record an update replaced passes to its successor, through
    // HandRowOn: a feed item to the copy the merge linked it to, a web record to the fresh
    // record that is the same (as the merge found it).
    void HandFeedRowsOn(const CItemView& view, int rowCount);
    void HandWebRowsOn(const CItemView& view, int rowCount);
    // The one hand-over of a row to `successor`, shown at `place`: the place continues the row
    // (its selection and focus), every reference the list keeps to what the row stood for
    // moves to the successor (the mark-read timer's targets, and the hand-over handler's
    // holders), and a successor that shows the same takes the row over as it is.
    void HandRowOn(int row, std::size_t place, RowItem successor, bool showsTheSame);
    // The mark-read timer's target that stands for `from` stands for `to` now.
    void MoveMarkTarget(const RowItem& from, const RowItem& to);
    // Rows of a feed still running stay where they stand until its update is done.
    void KeepRowsOfRunningFeeds(const CItemView& view, int rowCount);
    // The rows changed by what the steps above found, in one replacement.
    void ReplaceChangedRows(const CItemView& view);
    // A single web column's list while the column updates: "Feed is Updating" is shown, and
    // its rows wait aside with their selection, focus and top row, for most of them stand for
    // records the update brings again.
    void ParkWebRows(const CTreeEntry* column);
    // The rows back in the empty list as they were; false (and nothing parked any more) when
    // there are none of the column's.
    bool UnparkWebRows(const CTreeEntry* column);
    // After the refresh: the row that was at the top of the window (or the first after it
    // still there) is again.
    void ShowParkedTop();
    void DropParkedRows();
    // Whether the refresh being worked out leaves every row where it stands, showing what it
    // shows (its item perhaps handed on to a copy), as after a round that brought a group
    // nothing new: the rows then stay as they are and nothing is drawn again.
    bool ShowsAsBefore(std::size_t count, int rowCount) const;
    // The changed rows are shown at the next turn of the timer, with any others due by then.
    void ScheduleChangedRows();
    void StopChangedRows();
    void DrawPreview(const NMITEMLIST& info);
    // The settings the rows are built from, as one text.
    static std::string RowSettings();
    void ShowReadState(int row, bool unread);
    void RestartMarkReadTimer();
    // The mark-read timer's end: what it started for, if still selected, is marked read.
    void MarkShownRead();
    void MarkSelected(bool unread);
    void MarkAll(bool unread);
    // One change of an item's marks, for either kind of row.
    struct Change {
        void (*feed)(CFeedItem&);
        void (*web)(CWebResult&);
    };
    void ApplyChange(const RowItem& row, const Change& change);
    void ChangeItem(const CItemRef& item, CTreeEntry* owner, void (*change)(CFeedItem&));
    // The columns owning the rows' items (an aggregate adds its owner column of the item).
    std::vector<CTreeEntry*> OwningColumns(const std::vector<RowItem>& rows) const;
    // Tells the frame that items of these rows' columns changed their marks (hint 21).
    void AnnounceChanged(const std::vector<RowItem>& rows);
    CItemRef RefOfRow(int row) const;
    void SelectRow(int row);

    HWND m_owner = nullptr;
    CImageListHandle m_images;
    CFontHandle m_itemsFont;
    CFontHandle m_boldFont;
    CFontHandle m_descFont;
    bool m_timerRunning = false;
    // What the running mark-read timer was started for: the selected rows' items or records,
    // by identity only (compared, never followed; the rows hold them).
    struct MarkTarget {
        const CFeedItem* item = nullptr;
        const CWebResult* record = nullptr;
        const CTreeEntry* webColumn = nullptr;
        static MarkTarget Of(const RowItem& row) {
            return MarkTarget{row.item.Get(), row.record.get(), row.webColumn};
        }
        const void* Key() const {
            return item ? static_cast<const void*>(item) : static_cast<const void*>(record);
        }
        bool Is(const RowItem& row) const {
            return item == row.item.Get() && record == row.record.get() &&
                   webColumn == row.webColumn;
        }
    };
    std::vector<MarkTarget> m_markReadTargets;
    // Above this many targets a refresh looks them up by what they stand for.
    static constexpr std::size_t kLinearMarkTargets = 8;
    std::unordered_multimap<const void*, std::size_t> m_markTargetIndex; // built per refresh
    bool m_filling = false;
    bool m_refreshPending = false;
    SelectionHandler m_onSelect;
    WebSelectionHandler m_onSelectWeb;
    HandOnHandler m_onHandOn;
    std::string m_rowSettings; // RowSettings() when the rows were last filled
    // Working space of RefreshChangedRows, kept with its capacity: a group of thousands of
    // items is refreshed after every round of updates, and large blocks taken and freed each
    // time leave holes the items the workers make meanwhile fill.
    CPointerIndex m_shownIndex;                   // what an entry stands for -> its place
    std::vector<int> m_fromRow;                   // by place: the old row it continues, or -1
    std::vector<char> m_keptRow;                  // by place: the old row is kept as it is
    std::vector<int> m_oldToNew;                  // by old row: its place, or -1
    std::vector<std::pair<int, int>> m_keptAfter; // (place before it, old row) of a running feed
    std::vector<const CTreeEntry*> m_running;
    std::vector<const CFeedItem*> m_successors;
    std::vector<int> m_rowsFrom;
    std::vector<CListRow> m_newRows;
    std::vector<std::pair<const CTreeEntry*, int>> m_goneWebRows; // (column, old row)
    std::vector<CWebResultRef> m_goneRecords;
    struct ParkedRows {
        const CTreeEntry* column = nullptr; // compared, never followed
        std::vector<CListRow> rows;         // their parameters are owned here
        std::vector<int> selected;
        int focus = -1;
        int top = -1;
    };
    ParkedRows m_parked;
    static constexpr std::size_t kParkedTopRows = 64;
    std::vector<std::intptr_t> m_parkedTop; // row parameters, compared only
    // Rows put back into the model alone (UnparkWebRows), not yet told to the window.
    bool m_rowsUntold = false;
};
