#pragma once
// The item view of a search over every column: a view filter (an item predicate, or the
// latest unread items) or the result of Find Items. The frame hands it the columns of the
// whole tree; the columns a worker is rebuilding are left out, as in every item view, and
// the items are collected again whenever a hint about a searched column comes (RSS and
// plug-in columns for an item predicate; web columns and memories folders too for the text
// search and the latest items).
#include "columns/TextPredicate.h"
#include "mainwindow/ItemView.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class CItemPredicate;

class CFilterViewPane : public CItemView {
public:
    using ColumnSource = std::function<std::vector<CTreeEntry*>()>;

    explicit CFilterViewPane(ColumnSource columns) : m_source(std::move(columns)) {}

    // What the view collects from now on; each collects at once.
    void ShowMatching(const CItemPredicate& predicate);
    void ShowLatestUnread(std::size_t count);
    void ShowTextMatches(const CTextPredicate& predicate);
    // Shows nothing until one of the above is called again.
    void Clear();
    bool IsActive() const { return m_kind != Kind::None; }

    bool HasItemsToShow() const override { return HasShownItems(); }
    std::string GetEmptyMessage() const override;
    void Rebuild() override;
    bool ConcernsHint(int code, const CTreeEntry* entry) const override;
    bool ShowsFoundItems() const override { return true; }
    // The user has left the search: its results go (a search holds old copies of items that
    // their columns have long replaced), and it answers no hint until it is asked again.
    void OnLeft() override { Clear(); }

    // "No Items" by default; the frame hands in the language table's text.
    void SetEmptyText(const std::string& text) { m_emptyText = text; }

private:
    enum class Kind { None, Predicate, Latest, Text };
    std::vector<CTreeEntry*> OfferedColumns() const;
    void CollectMatching(const std::vector<CTreeEntry*>& columns);

    ColumnSource m_source;
    Kind m_kind = Kind::None;
    const CItemPredicate* m_predicate = nullptr; // owned by the frame's filters
    std::size_t m_latestCount = 0;
    CTextPredicate m_text;
    std::string m_emptyText = "No Items";
};
