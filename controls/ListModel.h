#pragma once
// The rows of the item list control and its selection: the row texts with their parameters
// and looks, the cache of parsed rows, the focus and anchor rows, the selected rows (sorted),
// the sort column with its click cycle and the sort itself. Pure: the control window draws
// from it and turns keys and clicks into its calls, so the rules are tested without a window.
#include "controls/ListCells.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct CListRow {
    std::string cells;
    std::intptr_t param = 0;
    int background = -1;   // index into the extra colours, -1: the window colour
    int style = 0;         // kStyleBold
    int previewHeight = 0; // height of the preview line under the cells, 0: none
};

// A row an owner supplies in the virtual mode: its cells and what a stored row keeps.
struct CListOwnedRow {
    std::vector<CListCell> cells;
    std::intptr_t param = 0;
    int background = -1;
    int style = 0;
};

class CListModel {
public:
    // Asked for the cells of the owner's row `ownerRow` (virtual mode).
    using RowSource = std::function<CListOwnedRow(int ownerRow)>;

    static constexpr int kStyleBold = 4;
    static constexpr int kCacheSize = 128;

    CListModel();

    int RowCount() const {
        return m_virtual ? static_cast<int>(m_order.size()) : static_cast<int>(m_rows.size());
    }
    bool IsRow(int row) const { return row >= 0 && row < RowCount(); }
    // In the virtual mode the row comes from the cache (valid until another row takes its
    // slot) and carries no cells text.
    const CListRow& Row(int row) const;
    // A row to change in place (its cached cells are dropped). Stored rows only.
    CListRow& EditRow(int row) {
        InvalidateCache(row);
        return m_rows[static_cast<std::size_t>(row)];
    }

    // The virtual mode: `count` rows whose cells the owner supplies through `source`, asked
    // only for a row that is not in the row cache. Stored rows are dropped. The rows show in
    // the owner's order until they are sorted; a count of -1 leaves the virtual mode.
    void SetVirtual(int count, RowSource source);
    bool IsVirtual() const { return m_virtual; }
    // The owner's number of a shown row (the row itself for stored rows).
    int OwnerRow(int row) const {
        return m_virtual && IsRow(row) ? m_order[static_cast<std::size_t>(row)] : row;
    }
    int AddRow(CListRow row);
    // False for a row outside the rows. The parameter goes to `released` before it goes.
    bool DeleteRow(int row);
    void DeleteAllRows();
    // The rows become `rows` (stored rows only). `from[i]` names the old row that row i stands
    // for (-1: a row of its own): the selection, the focus and the anchor follow their rows,
    // and an old row no new row stands for loses its state. Old parameters that no new row
    // carries go to the release handler. With a sort column set the rows are sorted by it,
    // equal rows keeping the order given. `rows` is handed back holding the old rows (emptied
    // of what was moved out of them): a caller that clears it and fills it again next time
    // keeps one buffer of each size instead of a new one per refresh.
    void ReplaceRows(std::vector<CListRow>& rows, const std::vector<int>& from);
    // Where the last ReplaceRows put old row `oldRow` (-1: gone).
    int ReplacedRowOf(int oldRow) const;
    // Called with the parameter of every row that is deleted.
    void SetReleaseHandler(std::function<void(std::intptr_t)> handler) {
        m_release = std::move(handler);
    }

    // The parsed cells, through the row cache.
    const std::vector<CListCell>& Cells(int row);
    CListCell Cell(int row, int column);
    bool SetCell(int row, int column, const CListCell& cell);
    bool SetStyle(int row, int style);
    bool SetBackground(int row, int color);
    void InvalidateCache(int row = -1);
    // The parameter of each row, asking the owner for the rows not cached (virtual mode).
    int FindRowByParam(std::intptr_t param) const;

    // Selection.
    int Focus() const { return m_focus; }
    int Anchor() const { return m_anchor; }
    const std::vector<int>& Selected() const { return m_selected; }
    bool IsSelected(int row) const;
    // Each returns the rows whose selected state changed.
    std::vector<int> SelectOnly(int row);
    std::vector<int> SetSelected(int row, bool on);
    std::vector<int> ClearSelection();
    // A click: plain selects the one row, ctrl toggles it, shift selects from the anchor to
    // the row, ctrl+shift adds that range. The row becomes the focus.
    std::vector<int> Click(int row, bool ctrl, bool shift);
    // A key that moved the focus to `row`: shift extends from the anchor, ctrl only moves the
    // focus, otherwise the row alone is selected.
    std::vector<int> MoveFocus(int row, bool shift, bool ctrl);
    void SetFocus(int row) { m_focus = IsRow(row) ? row : -1; }

    // Sorting. A click on a header column: another column sorts ascending, the sort column
    // goes ascending -> descending -> not sorted. Returns whether rows must be sorted.
    bool ClickSortColumn(int column);
    int SortColumn() const { return m_sortColumn; }
    bool SortAscending() const { return m_ascending; }
    void SetSort(int column, bool ascending) {
        m_sortColumn = column;
        m_ascending = ascending;
    }
    // Sorts the rows by the sort column (or by `compare` of two row numbers when given); the
    // selection, focus and anchor follow their rows. Equal rows keep their order.
    void Sort(const std::function<int(int, int)>& compare = nullptr);

private:
    void ShiftAfterDelete(int row);
    // Sorts the stored rows into m_sortOrder/m_sortIndex (old row -> new row), moving them.
    void SortStoredRows();
    // The selection, focus and anchor follow `newIndex` (old row -> new row, -1: gone).
    void FollowRows(const std::vector<int>& newIndex);
    // The cache slot holding `row`, filled first when it holds another row.
    std::size_t CacheRow(int row) const;
    std::vector<int> SelectRange(int from, int to, bool keepOthers);

    std::vector<CListRow> m_rows;
    bool m_virtual = false;
    std::vector<int> m_order; // virtual mode: the owner's row of each shown row
    RowSource m_source;
    mutable std::array<int, kCacheSize> m_cacheKey;
    mutable std::array<std::vector<CListCell>, kCacheSize> m_cache;
    mutable std::array<CListRow, kCacheSize> m_cacheRow; // virtual mode: the row's looks
    std::function<void(std::intptr_t)> m_release;
    int m_focus = -1;
    int m_anchor = -1;
    std::vector<int> m_selected; // sorted
    int m_sortColumn = -1;
    bool m_ascending = true;
    // Working space of ReplaceRows and Sort, kept with its capacity: a list of thousands of
    // rows refreshed every few seconds would otherwise take and free large blocks each time.
    std::vector<int> m_replaced; // old row -> new row of the last ReplaceRows
    std::vector<int> m_sortOrder;
    std::vector<int> m_sortIndex;
    std::vector<std::intptr_t> m_keptParams;
    std::vector<CListCellKey> m_sortKeys;
    std::vector<CListRow> m_spareRows;
};
