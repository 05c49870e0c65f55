#pragma once
// The document of the feed tree: owns the root group and through it every group and column;
// hands out entry ids, finds entries, adds, moves, replaces and removes them, imports column
// files and feed lists, exports OPML, and reads and writes the root list of "columns.dat".
// Used on the user-interface thread only.
#include "columns/ColumnGroup.h"
#include "columns/FeedDirectoryEntry.h"
#include "columns/TreeDocumentUi.h"
#include "columns/TreeVisitor.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CArchive;
class CFeedItem;

class CColumnTree {
public:
    // Builds the entries of a column file or set (groups and columns, in document order);
    // false when the text does not parse.
    using ColumnsXmlReader = bool (*)(const char* text, std::size_t length,
                                      std::vector<std::unique_ptr<CTreeEntry>>& entries);
    static void SetColumnsXmlReader(ColumnsXmlReader reader);

    // Root-list entries a file may hold; more is damage.
    static constexpr std::int32_t kMaxTopLevel = 1000000;
    // Bytes a column file or set may have; a larger one is reported as not parsed.
    static constexpr std::size_t kMaxColumnsFile = 64u * 1024 * 1024;

    // The user interface is borrowed; none gives the built-in texts and no questions.
    explicit CColumnTree(CTreeDocumentUi* ui = nullptr);
    virtual ~CColumnTree();
    CColumnTree(const CColumnTree&) = delete;
    CColumnTree& operator=(const CColumnTree&) = delete;

    CColumnGroup& GetRoot() { return m_root; }
    const CColumnGroup& GetRoot() const { return m_root; }
    std::int32_t GetCurrentEntryId() const { return m_currentId; }
    void SetCurrentEntryId(std::int32_t id) { m_currentId = id; }

    // The first column below the root, in tree order, that holds the item (aggregate columns
    // are passed over); none when no column does.
    virtual CTreeEntry* FindColumnOfItem(const CFeedItem* item) const;
    std::int32_t GetLastEntryId() const;
    std::int32_t FindFreeEntryId();
    bool HasRssColumnWithUrl(const std::string& url) const;
    bool HasWebColumnWithUrl(const std::string& url) const;
    CColumnGroup* FindGroupByTitle(const std::string& title) const;

    // Each returns the new column (appended to the root), or none when nothing was added.
    CTreeEntry* AddDroppedRssColumn(const std::string& url);
    CTreeEntry* AddRssColumn(const std::string& title, const std::string& url);
    // AddRssColumn for each candidate in turn (its title, address and description), looking at
    // the tree once for them all; returns how many were added.
    // Each feed already in the tree is told in a box of its own unless `tellEachKnown` is
    // false (the caller sums them up in one).
    int AddImportedRssColumns(const std::vector<const CFeedDirectoryEntry*>& candidates,
                              bool tellEachKnown = true);
    // The same for (title, address) pairs.
    int AddRssColumns(const std::vector<std::pair<std::string, std::string>>& feeds);
    CTreeEntry* AddWebColumn(const std::string& url);
    // A new RSS column with the entry's title and id takes its place; the entry is deleted.
    CTreeEntry* ReplaceWithRssColumn(CTreeEntry* entry, const std::string& url);

    // Drag and drop: false (nothing moved) for the root, or for a group dropped on itself or
    // on an entry below it.
    bool MoveEntry(CTreeEntry* target, CTreeEntry* entry, bool before);
    // Takes the entry out of its group, retires it (CEntryLifetime: updates stopped, listeners
    // and holders told, for everything below it too) and deletes the cache files of RSS and
    // web columns. The caller deletes it. False for the root or an entry not in this tree.
    bool RemoveEntry(CTreeEntry* entry);

    CTreeEntry* FindNextUnreadColumn() const;
    CTreeEntry* FindPreviousUnreadColumn() const;

    // A column file: the column it holds, added or put in place of the existing column it
    // duplicates (which is retired and deleted); either way the new column is returned for
    // the caller to announce. None when the file cannot be read or parsed, or when its
    // actions are more than the question can show; `told` (when given) says whether a box
    // already said why.
    CTreeEntry* LoadXmlFile(const std::string& path, bool* told = nullptr);
    // A column set merged into the tree; false when it cannot be read or parsed. A set whose
    // actions are more than the question can show adds nothing (the user is told).
    bool ImportXmlFile(const std::string& path);
    // A feed list merged into the tree; a feed whose address an RSS column of the tree already
    // had is left out. Returns the feeds added; `known` (when given) gets the ones left out.
    std::size_t ImportFeedList(CFeedListImporter& importer, std::size_t* known = nullptr);

    // The root list of "columns.dat": the count, then each entry (type code and record).
    // Damage keeps the entries read before it (the archive remembers the damage).
    void LoadArchive(CArchive& ar);
    void StoreArchive(CArchive& ar);

    bool ExportOpml(const std::string& path) const;
    bool ExportGroupOpml(const std::string& path, const std::vector<CTreeEntry*>& columns) const;
    // The texts the two exports write.
    std::string MakeOpml() const;
    static std::string MakeGroupOpml(const std::vector<CTreeEntry*>& columns);

private:
    CTreeDocumentUi& Ui() const { return m_ui ? *m_ui : m_defaultUi; }
    bool HasColumnWithUrl(std::int32_t type, const std::string& url) const;
    CTreeEntry* FindUnreadColumn(bool forward) const;
    bool IsDuplicate(const CTreeEntry& candidate, const CTreeEntry& existing);
    // Gives the entries below a group new ids, starting after next.
    void AssignIds(CTreeEntry* entry, std::int32_t& next);
    void Merge(std::vector<std::unique_ptr<CTreeEntry>> entries, CColumnGroup& destination,
               std::int32_t& next);
    static bool ReadColumnsFile(const std::string& path,
                                std::vector<std::unique_ptr<CTreeEntry>>& entries, bool& parsed);

    CColumnGroup m_root;
    std::int32_t m_currentId = -1;
    CTreeDocumentUi* m_ui;
    mutable CTreeDocumentUi m_defaultUi;
    CTreeVisitor m_visitor;
};
