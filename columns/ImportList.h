#pragma once
// The feeds an import found, before any of them reaches the tree: a named list of candidates
// and of sub-lists (the folders of the source), kept in document order. It reports itself to
// the tree's visitor, so the whole list can be merged as a group of groups and feeds.
#include "columns/FeedDirectoryEntry.h"
#include "columns/TreeVisitor.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CImportList : public CFeedListImporter {
public:
    explicit CImportList(std::string name) : m_name(std::move(name)) {}

    const std::string& GetName() const { return m_name; }

    void AddFeedDirectoryEntry(const std::string& pageUrl, const std::string& feedUrl,
                               const std::string& description, const std::string& title);
    // A new, empty sub-list at the end, owned by this list.
    CImportList& AddList(const std::string& name);

    // The candidates of this list itself, and its sub-lists, each in document order.
    const std::vector<CFeedDirectoryEntry>& GetEntries() const { return m_entries; }
    const std::vector<std::unique_ptr<CImportList>>& GetLists() const { return m_lists; }
    // Every candidate of this list and the lists below it, in document order.
    void CollectEntries(std::vector<const CFeedDirectoryEntry*>& out) const;
    std::size_t CountEntries() const;
    bool IsEmpty() const { return m_order.empty(); }

    // Opens a group named after this list, reports its candidates and sub-lists in document
    // order and closes the group.
    void Import(const CTreeVisitor& visitor) override;

private:
    void ReportChildren(const CTreeVisitor& visitor) const;

    struct Slot {
        bool isList;
        std::size_t index;
    };

    std::string m_name;
    std::vector<CFeedDirectoryEntry> m_entries;
    std::vector<std::unique_ptr<CImportList>> m_lists;
    std::vector<Slot> m_order;
};
