/*
 * Keeps the list's rows either as stored cell texts or, in virtual mode, as a shown-order map onto
 * rows an owner supplies through a callback. Parsed cells are served through a 128-slot cache
 * keyed by row number. The selection is a sorted vector of row numbers, with separate focus and
 * anchor rows, and each selection call returns the rows whose state flipped. Calls that move rows
 * or rewrite their cells drop cache entries, and deletes, replaces and sorts carry the selection,
 * focus and anchor to the rows' new numbers.
 */
#include "controls/ListModel.h"

#include <algorithm>
#include <numeric>

namespace {

// The rows whose state differs between two sorted lists.
std::vector<int> Difference(const std::vector<int>& before, const std::vector<int>& after) {
    std::vector<int> changed;
    // Both inputs must be sorted; a row in exactly one of them changed state.
    std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(),
                                  std::back_inserter(changed));
    return changed;
}

} // namespace

CListModel::CListModel() {
    // -1 marks a free slot; no row number is negative, so no lookup matches it.
    m_cacheKey.fill(-1);
}

const CListRow& CListModel::Row(int row) const {
    // Stored mode reads m_rows with no range check, so row must be valid; virtual mode fills the
    // cache slot first, which may call the owner's source.
    if (m_virtual)
        return m_cacheRow[CacheRow(row)];
    return m_rows[static_cast<std::size_t>(row)];
}

void CListModel::SetVirtual(int count, RowSource source) {
    // Stored parameters are released and the selection and cache cleared first; a negative count
    // leaves virtual mode with no rows and no source.
    DeleteAllRows();
    m_virtual = count >= 0;
    m_source = m_virtual ? std::move(source) : nullptr;
    m_order.resize(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(m_order.begin(), m_order.end(), 0);
}

std::size_t CListModel::CacheRow(int row) const {
    // Direct-mapped: rows 5 and 133 share slot 5, so reading one evicts the other and ends
    // references to its cells. The cache members are mutable so const readers can fill slots.
    std::size_t slot = static_cast<std::size_t>(row) % kCacheSize;
    if (m_cacheKey[slot] == row)
        return slot;
    if (m_virtual) {
        CListOwnedRow owned;
        // The owner is asked with its own row number, not the shown one; without a source the row
        // gets empty cells and default looks.
        if (m_source)
            owned = m_source(m_order[static_cast<std::size_t>(row)]);
        m_cache[slot] = std::move(owned.cells);
        CListRow& info = m_cacheRow[slot];
        info = CListRow();
        info.param = owned.param;
        info.background = owned.background;
        info.style = owned.style;
    } else {
        m_cache[slot] = ReadCells(m_rows[static_cast<std::size_t>(row)].cells);
    }
    m_cacheKey[slot] = row;
    return slot;
}

int CListModel::AddRow(CListRow row) {
    if (m_virtual)
        return -1;
    m_rows.push_back(std::move(row));
    int index = RowCount() - 1;
    // Drops any slot holding this index so the row is parsed from its new text.
    InvalidateCache(index);
    return index;
}

bool CListModel::DeleteRow(int row) {
    if (m_virtual || !IsRow(row))
        return false;
    // The parameter is released while the row still exists; every later row moves up, which is why
    // the whole cache is reset.
    if (m_release)
        m_release(m_rows[static_cast<std::size_t>(row)].param);
    m_rows.erase(m_rows.begin() + row);
    ShiftAfterDelete(row);
    InvalidateCache();
    return true;
}

void CListModel::DeleteAllRows() {
    m_order.clear();
    if (m_release)
        for (const CListRow& row : m_rows)
            m_release(row.param);
    m_rows.clear();
    m_selected.clear();
    m_focus = m_anchor = -1;
    InvalidateCache();
}

void CListModel::ReplaceRows(std::vector<CListRow>& rows, const std::vector<int>& from) {
    if (m_virtual)
        return;
    // Each old row maps to the first new row naming it, and later duplicates and out-of-range
    // entries are ignored. Example: three old rows and from={2,-1,0} give {2,-1,0}, so old row 1
    // loses its selection.
    m_replaced.assign(m_rows.size(), -1);
    for (std::size_t i = 0; i < rows.size() && i < from.size(); ++i) {
        const int old = from[i];
        if (old >= 0 && static_cast<std::size_t>(old) < m_rows.size() &&
            m_replaced[static_cast<std::size_t>(old)] < 0)
            m_replaced[static_cast<std::size_t>(old)] = static_cast<int>(i);
    }
    // A parameter is released only when no new row carries the same value; the sorted copy makes
    // each check a binary search.
    if (m_release) {
        m_keptParams.clear();
        m_keptParams.reserve(rows.size());
        for (const CListRow& row : rows)
            m_keptParams.push_back(row.param);
        std::sort(m_keptParams.begin(), m_keptParams.end());
        for (const CListRow& row : m_rows)
            if (!std::binary_search(m_keptParams.begin(), m_keptParams.end(), row.param))
                m_release(row.param);
    }
    m_rows.swap(rows);
    InvalidateCache();
    // After sorting, each mapping is carried through m_sortIndex from the given position to the
    // sorted one.
    if (m_sortColumn >= 0) {
        SortStoredRows();
        for (int& r : m_replaced)
            if (r >= 0)
                r = m_sortIndex[static_cast<std::size_t>(r)];
    }
    FollowRows(m_replaced);
}

int CListModel::ReplacedRowOf(int oldRow) const {
    return oldRow >= 0 && static_cast<std::size_t>(oldRow) < m_replaced.size()
               ? m_replaced[static_cast<std::size_t>(oldRow)]
               : -1;
}

void CListModel::FollowRows(const std::vector<int>& newIndex) {
    auto map = [&](int r) {
        return r >= 0 && static_cast<std::size_t>(r) < newIndex.size()
                   ? newIndex[static_cast<std::size_t>(r)]
                   : -1;
    };
    std::size_t kept = 0;
    // Rows that map to -1 are dropped while compacting in place; the rest are re-sorted because
    // the new numbers may come in another order.
    for (int r : m_selected)
        if (map(r) >= 0)
            m_selected[kept++] = map(r);
    m_selected.resize(kept);
    std::sort(m_selected.begin(), m_selected.end());
    m_focus = map(m_focus);
    m_anchor = map(m_anchor);
}

void CListModel::ShiftAfterDelete(int row) {
    std::vector<int> kept;
    for (int r : m_selected)
        if (r != row)
            kept.push_back(r > row ? r - 1 : r);
    m_selected.swap(kept);
    auto shift = [&](int& r) {
        // A focus or anchor on the deleted row keeps its number, which now names the next row, or
        // moves to the new last row, becoming -1 when no rows remain. Example: with three rows,
        // deleting focused row 2 moves the focus to 1.
        if (r == row)
            r = IsRow(row) ? row : RowCount() - 1;
        else if (r > row)
            --r;
    };
    shift(m_focus);
    shift(m_anchor);
}

const std::vector<CListCell>& CListModel::Cells(int row) {
    static const std::vector<CListCell> none;
    if (!IsRow(row))
        return none;
    // The reference points into a cache slot and lasts until that slot is refilled or invalidated.
    return m_cache[CacheRow(row)];
}

CListCell CListModel::Cell(int row, int column) {
    const std::vector<CListCell>& cells = Cells(row);
    if (column < 0 || static_cast<std::size_t>(column) >= cells.size())
        return CListCell();
    return cells[static_cast<std::size_t>(column)];
}

bool CListModel::SetCell(int row, int column, const CListCell& cell) {
    if (m_virtual || !IsRow(row) || column < 0)
        return false;
    bool done = ReplaceCell(m_rows[static_cast<std::size_t>(row)].cells,
                            static_cast<std::size_t>(column), cell);
    InvalidateCache(row);
    return done;
}

bool CListModel::SetStyle(int row, int style) {
    if (m_virtual || !IsRow(row))
        return false;
    // The cache needs no reset here: stored rows cache only cells, and Row reads style and
    // background straight from m_rows.
    m_rows[static_cast<std::size_t>(row)].style = style;
    return true;
}

bool CListModel::SetBackground(int row, int color) {
    if (m_virtual || !IsRow(row))
        return false;
    m_rows[static_cast<std::size_t>(row)].background = color;
    return true;
}

void CListModel::InvalidateCache(int row) {
    if (row == -1) {
        m_cacheKey.fill(-1);
        return;
    }
    std::size_t slot = static_cast<std::size_t>(row) % kCacheSize;
    // The slot is cleared only when it holds this row; another row sharing the slot stays cached.
    if (m_cacheKey[slot] == row)
        m_cacheKey[slot] = -1;
}

int CListModel::FindRowByParam(std::intptr_t param) const {
    // A linear scan; in virtual mode each uncached row asks the source and may evict other slots.
    for (int i = 0; i < RowCount(); ++i)
        if (Row(i).param == param)
            return i;
    return -1;
}

bool CListModel::IsSelected(int row) const {
    return std::binary_search(m_selected.begin(), m_selected.end(), row);
}

std::vector<int> CListModel::SelectOnly(int row) {
    std::vector<int> after;
    // An invalid row just clears the selection and leaves the focus and anchor as they were.
    if (IsRow(row))
        after.push_back(row);
    std::vector<int> changed = Difference(m_selected, after);
    m_selected.swap(after);
    if (IsRow(row))
        m_focus = m_anchor = row;
    return changed;
}

std::vector<int> CListModel::SetSelected(int row, bool on) {
    if (!IsRow(row) || IsSelected(row) == on)
        return {};
    auto at = std::lower_bound(m_selected.begin(), m_selected.end(), row);
    if (on)
        m_selected.insert(at, row);
    else
        m_selected.erase(at);
    return {row};
}

std::vector<int> CListModel::ClearSelection() {
    std::vector<int> changed;
    // Every row selected before has changed; the focus and anchor are kept.
    changed.swap(m_selected);
    return changed;
}

std::vector<int> CListModel::SelectRange(int from, int to, bool keepOthers) {
    // Without an anchor the range is the single row `to`. Example: anchor 3, row 6 and keepOthers
    // with {1} selected give {1,3,4,5,6} and report {3,4,5,6} as changed.
    if (from < 0)
        from = to;
    std::vector<int> after = keepOthers ? m_selected : std::vector<int>();
    for (int r = std::min(from, to); r <= std::max(from, to); ++r)
        after.push_back(r);
    std::sort(after.begin(), after.end());
    after.erase(std::unique(after.begin(), after.end()), after.end());
    std::vector<int> changed = Difference(m_selected, after);
    m_selected.swap(after);
    return changed;
}

std::vector<int> CListModel::Click(int row, bool ctrl, bool shift) {
    if (!IsRow(row))
        return {};
    std::vector<int> changed;
    if (shift) {
        // Shift keeps an existing anchor and sets one only when none exists; ctrl alone moves the
        // anchor to the row.
        changed = SelectRange(m_anchor, row, ctrl);
        if (m_anchor < 0)
            m_anchor = row;
    } else if (ctrl) {
        changed = SetSelected(row, !IsSelected(row));
        m_anchor = row;
    } else {
        changed = SelectOnly(row);
    }
    m_focus = row;
    return changed;
}

std::vector<int> CListModel::MoveFocus(int row, bool shift, bool ctrl) {
    if (RowCount() == 0)
        return {};
    // Clamping lands a key past either end on the first or last row; ctrl alone leaves the
    // selection untouched.
    row = std::clamp(row, 0, RowCount() - 1);
    std::vector<int> changed;
    if (shift) {
        changed = SelectRange(m_anchor, row, false);
        if (m_anchor < 0)
            m_anchor = row;
    } else if (!ctrl) {
        changed = SelectOnly(row);
    }
    m_focus = row;
    return changed;
}

bool CListModel::ClickSortColumn(int column) {
    // One column cycles ascending, descending, unsorted; false means the rows keep their current
    // order.
    if (column != m_sortColumn) {
        m_sortColumn = column;
        m_ascending = true;
    } else if (m_ascending) {
        m_ascending = false;
    } else {
        m_sortColumn = -1;
        m_ascending = true;
        return false;
    }
    return true;
}

void CListModel::Sort(const std::function<int(int, int)>& compare) {
    if (m_sortColumn < 0 && !compare)
        return;
    const std::size_t count = static_cast<std::size_t>(RowCount());
    // A compare function, or virtual rows, sort an index vector with stable_sort; stored rows
    // sorted by column go through SortStoredRows instead.
    if (compare || m_virtual) {
        m_sortOrder.resize(count);
        std::iota(m_sortOrder.begin(), m_sortOrder.end(), 0);
        if (compare) {
            std::stable_sort(m_sortOrder.begin(), m_sortOrder.end(),
                             [&](int a, int b) { return compare(a, b) < 0; });
        } else {
            // Each row's key cell is read once, not once per comparison.
            std::vector<CListCell> keys(count);
            // Cell goes through the cache, so in virtual mode the source may be asked for every
            // row.
            for (std::size_t i = 0; i < count; ++i)
                keys[i] = Cell(static_cast<int>(i), m_sortColumn);
            // Descending flips the sign of each comparison, and stable_sort still keeps ties in
            // their old order.
            int sign = m_ascending ? 1 : -1;
            std::stable_sort(m_sortOrder.begin(), m_sortOrder.end(), [&](int a, int b) {
                return sign * CompareCells(keys[static_cast<std::size_t>(a)],
                                           keys[static_cast<std::size_t>(b)]) <
                       0;
            });
        }
        // m_sortIndex inverts m_sortOrder (old row -> new row): for m_sortOrder {2,0,1} it becomes
        // {1,2,0}.
        m_sortIndex.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            m_sortIndex[static_cast<std::size_t>(m_sortOrder[i])] = static_cast<int>(i);
        if (m_virtual) {
            // The owner's rows stay where they are: only the order they are shown in changes.
            std::vector<int> shown(count);
            // Shown row i now names the owner row that was shown at m_sortOrder[i].
            for (std::size_t i = 0; i < count; ++i)
                shown[i] = m_order[static_cast<std::size_t>(m_sortOrder[i])];
            m_order.swap(shown);
        } else {
            m_spareRows.clear();
            for (int from : m_sortOrder)
                m_spareRows.push_back(std::move(m_rows[static_cast<std::size_t>(from)]));
            m_rows.swap(m_spareRows);
            m_spareRows.clear();
        }
    } else {
        SortStoredRows();
    }
    FollowRows(m_sortIndex);
    // Every cached row number now belongs to another row, so the whole cache is dropped.
    InvalidateCache();
}

void CListModel::SortStoredRows() {
    const std::size_t count = m_rows.size();
    // Each row's key is read once, and seen in its row text rather than copied.
    m_sortKeys.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        m_sortKeys[i] = ReadCellKeyAt(m_rows[i].cells, static_cast<std::size_t>(m_sortColumn));
    m_sortOrder.resize(count);
    std::iota(m_sortOrder.begin(), m_sortOrder.end(), 0);
    const int sign = m_ascending ? 1 : -1;
    // Equal rows keep their order: the row number breaks the tie (a stable sort would take a
    // buffer of its own each time).
    std::sort(m_sortOrder.begin(), m_sortOrder.end(), [&](int a, int b) {
        const int c = sign * CompareCellKeys(m_sortKeys[static_cast<std::size_t>(a)],
                                             m_sortKeys[static_cast<std::size_t>(b)]);
        return c != 0 ? c < 0 : a < b;
    });
    m_sortIndex.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        m_sortIndex[static_cast<std::size_t>(m_sortOrder[i])] = static_cast<int>(i);
    m_spareRows.clear();
    m_spareRows.reserve(count);
    for (int from : m_sortOrder)
        m_spareRows.push_back(std::move(m_rows[static_cast<std::size_t>(from)]));
    m_rows.swap(m_spareRows);
    // The keys looked into texts that have moved since.
    m_spareRows.clear();
    m_sortKeys.clear();
    InvalidateCache();
}
