#pragma once
// Rows of a list held by identity across a modal box (the question before deleting a
// persistent item): the list may be refilled while the box is open, so after it closes each
// row is looked up again by what it stands for, never by its old number, and a row whose web
// column was freed meanwhile is dropped. `Row` has a `webColumn` (none for feed items) and
// `SameAs(other)`, the identity of what it stands for.
// Portable; user-interface thread only.
#include "columns/EntryHolder.h"

#include <algorithm>
#include <vector>

template <typename Row> class CPendingRows : public CEntryHolder {
public:
    explicit CPendingRows(std::vector<Row> rows = {}) : m_rows(std::move(rows)) {}

    std::vector<Row>& Rows() { return m_rows; }
    const std::vector<Row>& Rows() const { return m_rows; }

    // The first row still pending, taken out once the caller is done with it (a box shown for
    // it may have dropped it: then Finish answers false and the row is left alone).
    const Row& Front() const { return m_rows.front(); }
    bool Empty() const { return m_rows.empty(); }
    bool Finish(const Row& row) {
        auto it = std::find_if(m_rows.begin(), m_rows.end(),
                               [&](const Row& pending) { return pending.SameAs(row); });
        if (it == m_rows.end())
            return false;
        m_rows.erase(it);
        return true;
    }

    void ReleaseEntry(CTreeEntry* entry) override {
        m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(),
                                    [&](const Row& row) { return row.webColumn == entry; }),
                     m_rows.end());
    }

private:
    std::vector<Row> m_rows;
};
