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

class CListModel {
public:
    static constexpr int kStyleBold = 4;
    static constexpr int kCacheSize = 128;

    CListModel();

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    bool IsRow(int row) const { return row >= 0 && row < RowCount(); }
    const CListRow& Row(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
    // A row to change in place (its cached cells are dropped).
    CListRow& EditRow(int row) {
        InvalidateCache(row);
        return m_rows[static_cast<std::size_t>(row)];
    }
    int AddRow(CListRow row);
    // False for a row outside the rows. The parameter goes to `released` before it goes.
    bool DeleteRow(int row);
    void DeleteAllRows();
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
    std::vector<int> SelectRange(int from, int to, bool keepOthers);

    std::vector<CListRow> m_rows;
    std::array<int, kCacheSize> m_cacheKey;
    std::array<std::vector<CListCell>, kCacheSize> m_cache;
    std::function<void(std::intptr_t)> m_release;
    int m_focus = -1;
    int m_anchor = -1;
    std::vector<int> m_selected; // sorted
    int m_sortColumn = -1;
    bool m_ascending = true;
};
