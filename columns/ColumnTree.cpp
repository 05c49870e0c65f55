/*
 * Holds the tree of columns and groups under a root group with id -1, and every change to it:
 * adding RSS and web columns, moving, replacing and removing entries, stepping through unread
 * columns, importing column files and feed lists, archive load and store, and OPML export. Columns
 * are built through CColumnKinds, so a kind that has not registered is never added. Column files
 * are parsed by the reader given to SetColumnsXmlReader. Messages and strings go through the
 * CTreeDocumentUi given at construction. New ids are either the highest id in use plus one or the
 * lowest unused positive id, depending on the caller.
 */
#include "columns/ColumnTree.h"
#include "columns/CachePaths.h"
#include "columns/Column.h"
#include "columns/ColumnKinds.h"
#include "columns/EntryLifetime.h"
#include "columns/FeedItem.h"
#include "columns/HeldEntries.h"
#include "columns/OutsideActions.h"
#include "columns/SafeFileWriter.h"
#include "columns/Settings.h"
#include "foundation/Archive.h"
#include "foundation/Charset.h"
#include "foundation/EventRegistry.h"
#include "foundation/XmlTextTools.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

namespace {

// Null until SetColumnsXmlReader is called; while it is null, ReadColumnsFile reports every file
// as not parsed.
CColumnTree::ColumnsXmlReader g_xmlReader = nullptr;

CColumnGroup* GroupOf(const CTreeEntry* entry) {
    return static_cast<CColumnGroup*>(entry->GetParent());
}

bool IsGroup(const CTreeEntry* entry) {
    return entry->GetType() == ENTRY_GROUP;
}

// Appends one line: `indent` tabs, the text, then a newline.
void Line(std::string& out, int indent, const std::string& text) {
    out += RepeatChar(indent, '\t');
    out += text;
    out += '\n';
}

// Replaces only the first "%s", and inserts the text as it is. For example, "Exists\n%s" with
// "a%sb" gives "Exists\na%sb". A format with no "%s" comes back unchanged.
std::string FormatWithText(const std::string& format, const std::string& text) {
    std::string out;
    std::size_t at = format.find("%s");
    if (at == std::string::npos)
        return format;
    out = format.substr(0, at) + text + format.substr(at + 2);
    return out;
}

// Writes through path + ".tmp" and returns false when the file cannot be opened or the commit
// fails.
bool WriteWholeFile(const std::string& path, const std::string& text) {
    CSafeFileWriter writer(path, path + ".tmp", std::string());
    if (!writer.Open())
        return false;
    writer.WriteText(text);
    return writer.Commit();
}

// Writes the declaration, a head with the given title element and empty owner fields, and then
// opens the body. OpmlTail closes the body and the document.
void OpmlHead(std::string& out, const char* declaration, const char* title) {
    Line(out, 0, declaration);
    Line(out, 0, "<opml version=\"1.0\">");
    Line(out, 0, "<head>");
    Line(out, 1, title);
    Line(out, 1, "<ownerName></ownerName>");
    Line(out, 1, "<ownerEmail></ownerEmail>");
    Line(out, 0, "</head>");
    Line(out, 0, "<body>");
}

void OpmlTail(std::string& out) {
    Line(out, 0, "</body>");
    Line(out, 0, "</opml>");
}

} // namespace

void CColumnTree::SetColumnsXmlReader(ColumnsXmlReader reader) {
    g_xmlReader = reader;
}

// The root's id of -1 stays out of the way of entry ids, which FindFreeEntryId hands out from 1
// upward.
CColumnTree::CColumnTree(CTreeDocumentUi* ui) : m_ui(ui) {
    m_root.SetId(-1);
    m_root.SetTitle(Ui().UiString(CTreeDocumentUi::TextAllFeeds));
}

CColumnTree::~CColumnTree() = default;

// Aggregate columns are skipped, so the result is the first column in collection order that holds
// the item itself, and never an aggregate.
CTreeEntry* CColumnTree::FindColumnOfItem(const CFeedItem* item) const {
    std::vector<CTreeEntry*> columns;
    m_root.CollectColumns(columns);
    for (CTreeEntry* column : columns) {
        if (column->GetType() != ENTRY_AGGREGATE_COLUMN && column->HasItem(item))
            return column;
    }
    return nullptr;
}

// Starts from 0, so an empty tree gives 0 and the first id handed out as "last + 1" is 1.
std::int32_t CColumnTree::GetLastEntryId() const {
    std::uint32_t max = 0;
    m_root.UpdateMaxId(max);
    return static_cast<std::int32_t>(max);
}

// The lowest positive id not in the tree. With ids 1, 2 and 4 in use it gives 3. Each try searches
// the whole tree.
std::int32_t CColumnTree::FindFreeEntryId() {
    std::int32_t id = 1;
    while (m_root.FindById(id))
        ++id;
    return id;
}

// Addresses are compared as exact strings. A kind with no address getter gives an empty string,
// which matches only an empty url.
bool CColumnTree::HasColumnWithUrl(std::int32_t type, const std::string& url) const {
    std::vector<CTreeEntry*> columns;
    m_root.CollectColumnsOfType(type, columns);
    for (const CTreeEntry* column : columns) {
        if (CColumnKinds::GetUrl(*column) == url)
            return true;
    }
    return false;
}

bool CColumnTree::HasRssColumnWithUrl(const std::string& url) const {
    return HasColumnWithUrl(ENTRY_RSS_COLUMN, url);
}

bool CColumnTree::HasWebColumnWithUrl(const std::string& url) const {
    return HasColumnWithUrl(ENTRY_WEB_COLUMN, url);
}

CColumnGroup* CColumnTree::FindGroupByTitle(const std::string& title) const {
    std::vector<CColumnGroup*> groups;
    m_root.CollectGroups(groups);
    for (CColumnGroup* group : groups) {
        if (group->GetOwnTitle() == title)
            return group;
    }
    return nullptr;
}

// Refuses an address that an RSS column already has, with a message, and places the new column at
// the end of the root with the lowest free id.
CTreeEntry* CColumnTree::AddDroppedRssColumn(const std::string& url) {
    if (HasRssColumnWithUrl(url)) {
        Ui().ShowMessage(FormatWithText("There is aready rss column with such URL\n%s", url),
                         Ui().UiString(CTreeDocumentUi::TextNotification), CTreeDocumentUi::FlagOk);
        return nullptr;
    }
    CTreeEntry* column = CColumnKinds::Make(ENTRY_RSS_COLUMN, "Droped RSS Column", url);
    if (!column)
        return nullptr;
    column->SetId(FindFreeEntryId());
    m_root.AddChild(column);
    return column;
}

// Unlike the dropped column, this one takes the highest id plus one, so gaps left by removed
// entries are not reused.
CTreeEntry* CColumnTree::AddRssColumn(const std::string& title, const std::string& url) {
    if (HasRssColumnWithUrl(url)) {
        Ui().ShowMessage(FormatWithText(Ui().UiString(CTreeDocumentUi::TextRssAddressExists), url),
                         Ui().UiString(CTreeDocumentUi::TextNotification),
                         CTreeDocumentUi::FlagExclamation);
        return nullptr;
    }
    CTreeEntry* column = CColumnKinds::Make(ENTRY_RSS_COLUMN, title, url);
    if (!column)
        return nullptr;
    column->SetId(GetLastEntryId() + 1);
    m_root.AddChild(column);
    return column;
}

// Builds directory entries for the pairs and passes pointers to them. The pointers stay valid
// because `entries` outlives the call that uses them.
int CColumnTree::AddRssColumns(const std::vector<std::pair<std::string, std::string>>& feeds) {
    std::vector<CFeedDirectoryEntry> entries;
    entries.reserve(feeds.size());
    for (const auto& feed : feeds)
        entries.emplace_back(std::string(), feed.second, std::string(), feed.first);
    std::vector<const CFeedDirectoryEntry*> candidates;
    for (const CFeedDirectoryEntry& entry : entries)
        candidates.push_back(&entry);
    return AddImportedRssColumns(candidates);
}

int CColumnTree::AddImportedRssColumns(const std::vector<const CFeedDirectoryEntry*>& feeds,
                                       bool tellEachKnown) {
    std::vector<CTreeEntry*> columns;
    m_root.CollectColumnsOfType(ENTRY_RSS_COLUMN, columns);
    // Seeded with the addresses the tree already has. Each new address is added as its column is
    // built, so a list naming one address twice adds it only once.
    std::unordered_set<std::string> addresses;
    addresses.reserve(columns.size() + feeds.size());
    for (const CTreeEntry* column : columns)
        addresses.insert(CColumnKinds::GetUrl(*column));
    // New columns number on from here: with a last id of 7, three new feeds get 8, 9 and 10.
    std::int32_t lastId = GetLastEntryId();
    int added = 0;
    for (const CFeedDirectoryEntry* feed : feeds) {
        const std::string& url = feed->GetFeedUrl();
        // A known address is skipped quietly unless tellEachKnown asks for a message about each
        // one.
        if (addresses.count(url)) {
            if (!tellEachKnown)
                continue;
            Ui().ShowMessage(
                FormatWithText(Ui().UiString(CTreeDocumentUi::TextRssAddressExists), url),
                Ui().UiString(CTreeDocumentUi::TextNotification), CTreeDocumentUi::FlagExclamation);
            // The box ran a message loop: ids handed out meanwhile are not given again.
            lastId = std::max(lastId, GetLastEntryId());
            continue;
        }
        CTreeEntry* column =
            CColumnKinds::Make(ENTRY_RSS_COLUMN, feed->GetTitle(), url, feed->GetDescription());
        // A kind that has not registered makes nothing: the feed is skipped and not counted.
        if (!column)
            continue;
        column->SetId(++lastId);
        m_root.AddChild(column);
        addresses.insert(url);
        ++added;
    }
    return added;
}

CTreeEntry* CColumnTree::AddWebColumn(const std::string& url) {
    CTreeEntry* column = CColumnKinds::Make(ENTRY_WEB_COLUMN, "New Web Column", url);
    if (!column)
        return nullptr;
    column->SetId(FindFreeEntryId());
    m_root.AddChild(column);
    return column;
}

// The root and entries outside the tree cannot be replaced. The new column keeps the old entry's
// own title, and the old entry is freed only after it has left the tree.
CTreeEntry* CColumnTree::ReplaceWithRssColumn(CTreeEntry* entry, const std::string& url) {
    if (!entry || entry == &m_root || !m_root.Contains(entry))
        return nullptr;
    CTreeEntry* column = CColumnKinds::Make(ENTRY_RSS_COLUMN, entry->GetOwnTitle(), url);
    if (!column)
        return nullptr;
    GroupOf(entry)->ReplaceChild(entry, column);
    CEntryLifetime::Free(entry);
    return column;
}

// A null or root target moves the entry to the end of the root. The only exception is a root
// target with `before` set for an entry already in the root, which is handed to the root's
// MoveChild. Otherwise, dropping after a group puts the entry into that group. Any other drop goes
// into the target's group: a move within the same group uses MoveChild, and a move from another
// group is inserted before the target, or appended at the end when `before` is false.
bool CColumnTree::MoveEntry(CTreeEntry* target, CTreeEntry* entry, bool before) {
    if (!entry || entry == &m_root || !m_root.Contains(entry))
        return false;
    if (target && target != &m_root && !m_root.Contains(target))
        return false;
    // A group dropped on itself or below itself would leave the tree.
    if (target && IsGroup(entry) &&
        (target == entry || static_cast<CColumnGroup*>(entry)->Contains(target)))
        return false;
    CColumnGroup* from = GroupOf(entry);
    if (!target || target == &m_root) {
        if (!target || !before || from != &m_root) {
            from->RemoveChild(entry);
            m_root.AddChild(entry);
        } else {
            m_root.MoveChild(entry, target);
        }
    } else {
        CColumnGroup* to =
            (!before && IsGroup(target)) ? static_cast<CColumnGroup*>(target) : GroupOf(target);
        if (from == to) {
            to->MoveChild(entry, target);
        } else {
            from->RemoveChild(entry);
            if (before)
                to->InsertChild(entry, target);
            else
                to->AddChild(entry);
        }
    }
    // Every successful move is announced with the moved entry.
    Ui().EntryChanged(CTreeDocumentUi::kHintEntryMoved, entry);
    return true;
}

// Retired rather than freed, so holders can let the entry go in their own time.
bool CColumnTree::RemoveEntry(CTreeEntry* entry) {
    if (!entry || entry == &m_root || !m_root.Contains(entry))
        return false;
    // Out of the tree first: whatever a holder shows in its place (the parent group, the next
    // feed) no longer has the entry in it.
    GroupOf(entry)->RemoveChild(entry);
    CEntryLifetime::Retire(entry);
    // For a group, every column inside it is collected, at any depth, so their cache files go too.
    std::vector<CTreeEntry*> columns;
    if (IsGroup(entry))
        static_cast<CColumnGroup*>(entry)->CollectColumns(columns);
    else
        columns.push_back(entry);
    for (CTreeEntry* one : columns) {
        if (one->GetType() != ENTRY_WEB_COLUMN && one->GetType() != ENTRY_RSS_COLUMN)
            continue;
        if (auto* column = dynamic_cast<CColumn*>(one)) {
            // Only our own files go: a local-file column's path is the user's feed file.
            for (const std::string& cache : column->GetCacheFiles())
                if (IsCacheFilePath(cache))
                    std::remove(cache.c_str());
        }
    }
    return true;
}

// Walks the columns in display order (sorted when the setting asks for it), wrapping around from
// the current column and returning the first RSS or web column with unread items. With n = 5 and
// the current column at index 3, a forward walk visits 4, 0, 1, 2 and then 3, and a backward walk
// visits 2, 1, 0, 4 and then 3. The current column is checked last. With no current column, the
// walk runs 0 to 4 forward or 4 to 0 backward.
CTreeEntry* CColumnTree::FindUnreadColumn(bool forward) const {
    std::vector<CTreeEntry*> columns;
    if (g_Settings.sortColumns)
        m_root.CollectColumnsSorted(columns);
    else
        m_root.CollectColumns(columns);
    const std::size_t n = columns.size();
    if (n == 0)
        return nullptr;

    // The start position; n stands for "before the first" (forwards) or "after the last".
    std::size_t start = n;
    // A current group stands for its first column. An id that is not found, or a column that is
    // not in the list, leaves the start at n.
    const CTreeEntry* current =
        m_currentId == -1 ? nullptr : const_cast<CColumnGroup&>(m_root).FindById(m_currentId);
    if (current && IsGroup(current))
        current = static_cast<const CColumnGroup*>(current)->FindFirstColumn();
    for (std::size_t i = 0; current && i < n; ++i) {
        if (columns[i] == current) {
            start = i;
            break;
        }
    }
    for (std::size_t step = 1; step <= n; ++step) {
        std::size_t i;
        if (start == n)
            i = forward ? step - 1 : n - step;
        else
            i = forward ? (start + step) % n : (start + n - step % n) % n;
        CTreeEntry* column = columns[i];
        const std::int32_t type = column->GetType();
        if ((type == ENTRY_RSS_COLUMN || type == ENTRY_WEB_COLUMN) && column->GetUnreadCount() > 0)
            return column;
    }
    return nullptr;
}

CTreeEntry* CColumnTree::FindNextUnreadColumn() const {
    return FindUnreadColumn(true);
}

CTreeEntry* CColumnTree::FindPreviousUnreadColumn() const {
    return FindUnreadColumn(false);
}

// Returns false only when the file cannot be opened or a read fails. Otherwise it returns true,
// with `parsed` false when the file is too large, no reader is set or the reader rejects the text.
bool CColumnTree::ReadColumnsFile(const std::string& path,
                                  std::vector<std::unique_ptr<CTreeEntry>>& entries, bool& parsed) {
    parsed = false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::string text;
    char buffer[16384];
    std::size_t got;
    bool tooLarge = false;
    // Stops once the text passes kMaxColumnsFile, so at most the limit plus one buffer is ever
    // held.
    while (!tooLarge && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
        tooLarge = text.size() > kMaxColumnsFile;
    }
    bool readOk = !std::ferror(file);
    std::fclose(file);
    if (!readOk)
        return false;
    // A file larger than any set we write is damage, not something to hold in memory.
    parsed = !tooLarge && g_xmlReader && g_xmlReader(text.data(), text.size(), entries);
    return true;
}

// Web columns are asked about first by title. A yes makes the candidate a duplicate, while a no,
// or a title that differs while the address matches, goes on to the address question. A web column
// with the same title and the same address can therefore bring two questions. RSS columns are
// compared by address only.
bool CColumnTree::IsDuplicate(const CTreeEntry& candidate, const CTreeEntry& existing) {
    const std::string url = CColumnKinds::GetUrl(candidate);
    const std::string oldUrl = CColumnKinds::GetUrl(existing);
    const unsigned question = CTreeDocumentUi::FlagYesNo | CTreeDocumentUi::FlagQuestion;
    if (candidate.GetType() == ENTRY_WEB_COLUMN) {
        const bool sameTitle = candidate.GetOwnTitle() == existing.GetOwnTitle();
        if (!sameTitle && url != oldUrl)
            return false;
        if (sameTitle && Ui().ShowMessage(Ui().UiString(CTreeDocumentUi::TextSameTitleExists),
                                          Ui().UiString(CTreeDocumentUi::TextQuestion),
                                          question) == CTreeDocumentUi::AnswerYes)
            return true;
    }
    if (url != oldUrl)
        return false;
    return Ui().ShowMessage(Ui().UiString(CTreeDocumentUi::TextSameAddressExists),
                            Ui().UiString(CTreeDocumentUi::TextQuestion),
                            question) == CTreeDocumentUi::AnswerYes;
}

// Numbers a group's descendants depth first, each group before its children, leaving `next` at the
// last id given. From 10, a group holding A (a group holding B) and then C gives A 11, B 12 and C
// 13.
void CColumnTree::AssignIds(CTreeEntry* entry, std::int32_t& next) {
    if (!IsGroup(entry))
        return;
    for (CTreeEntry* child : static_cast<CColumnGroup*>(entry)->GetChildren()) {
        child->SetId(++next);
        AssignIds(child, next);
    }
}

// `told` is set when the user has already been shown a message (a damaged file or a refusal), so
// the caller need not add one. A null result with `told` false means the file could not be read or
// held nothing.
CTreeEntry* CColumnTree::LoadXmlFile(const std::string& path, bool* told) {
    if (told)
        *told = false;
    std::vector<std::unique_ptr<CTreeEntry>> entries;
    bool parsed = false;
    if (!ReadColumnsFile(path, entries, parsed))
        return nullptr;
    // A damaged file is said to be one, as the set import says it, rather than doing nothing.
    if (!parsed) {
        Ui().ShowMessage(Ui().UiString(480), Ui().UiString(481), CTreeDocumentUi::FlagExclamation);
        if (told)
            *told = true;
        return nullptr;
    }
    if (entries.empty())
        return nullptr;
    // Only the first entry is taken. Asked before anything is added or replaced: the file may
    // come from anyone.
    entries.resize(1);
    if (OutsideActions::Confirm(entries, Ui()) == OutsideActions::Verdict::Refused) {
        if (told)
            *told = true;
        return nullptr;
    }
    std::unique_ptr<CTreeEntry> candidate = std::move(entries.front());
    const std::int32_t type = candidate->GetType();
    if (type == ENTRY_WEB_COLUMN || type == ENTRY_RSS_COLUMN) {
        std::vector<CTreeEntry*> existing;
        m_root.CollectColumnsOfType(type, existing);
        // Held across the questions: a column retired while one is open (a request the
        // frame did not hold back) leaves the list instead of being compared or replaced.
        CHeldEntries held(existing);
        for (CTreeEntry* old : existing) {
            // Held is checked both before and after IsDuplicate, because its questions run a
            // message loop in which the old column may be retired.
            if (!held.Contains(old) || !IsDuplicate(*candidate, *old) || !held.Contains(old))
                continue;
            // A remove plus an add: the holders let the old column go, the caller announces
            // the new one, which takes the old one's id and place.
            CTreeEntry* added = candidate.release();
            GroupOf(old)->ReplaceChild(old, added);
            CEntryLifetime::Free(old);
            return added;
        }
    }
    // Ids in use 1 to 5 and 8 give the candidate 6. Its children then start after max(8, 6) and
    // get 9, 10 and so on, so they clash with nothing.
    candidate->SetId(FindFreeEntryId());
    // Entries inside an imported group need ids of their own too.
    std::int32_t next = std::max(GetLastEntryId(), candidate->GetId());
    AssignIds(candidate.get(), next);
    CTreeEntry* added = candidate.release();
    m_root.AddChild(added);
    return added;
}

// Groups merge by title with a group found anywhere in the tree, not only in `destination`. An
// imported group's children are detached first, so a group dropped as a duplicate is destroyed
// alone. A web or RSS column whose address a column of its kind already has is dropped. Because
// each kept entry is in the tree before the next is checked, duplicates within one file are
// dropped too. Every kept entry takes the next id.
void CColumnTree::Merge(std::vector<std::unique_ptr<CTreeEntry>> entries, CColumnGroup& destination,
                        std::int32_t& next) {
    for (std::unique_ptr<CTreeEntry>& entry : entries) {
        const std::int32_t type = entry->GetType();
        if (type == ENTRY_GROUP) {
            auto* imported = static_cast<CColumnGroup*>(entry.get());
            std::vector<std::unique_ptr<CTreeEntry>> children;
            std::vector<CTreeEntry*> list = imported->GetChildren();
            for (CTreeEntry* child : list) {
                imported->RemoveChild(child);
                children.emplace_back(child);
            }
            if (CColumnGroup* existing = FindGroupByTitle(imported->GetOwnTitle())) {
                entry.reset();
                Merge(std::move(children), *existing, next);
            } else {
                imported->SetId(++next);
                destination.AddChild(entry.release());
                Merge(std::move(children), *imported, next);
            }
            continue;
        }
        if ((type == ENTRY_WEB_COLUMN || type == ENTRY_RSS_COLUMN) &&
            HasColumnWithUrl(type, CColumnKinds::GetUrl(*entry))) {
            entry.reset();
            continue;
        }
        entry->SetId(++next);
        destination.AddChild(entry.release());
    }
}

// Returns false for an unreadable or damaged file; the user is told of a damaged one. Returns true
// otherwise, including after a refusal.
bool CColumnTree::ImportXmlFile(const std::string& path) {
    std::vector<std::unique_ptr<CTreeEntry>> entries;
    bool parsed = false;
    if (!ReadColumnsFile(path, entries, parsed))
        return false;
    if (!parsed) {
        Ui().ShowMessage(Ui().UiString(CTreeDocumentUi::TextParseError),
                         Ui().UiString(CTreeDocumentUi::TextParseErrorCaption),
                         CTreeDocumentUi::FlagExclamation);
        return false;
    }
    // Refused: the user has been told, and nothing of the file is added.
    if (OutsideActions::Confirm(entries, Ui()) == OutsideActions::Verdict::Refused)
        return true;
    std::int32_t next = GetLastEntryId();
    Merge(std::move(entries), m_root, next);
    return true;
}

// The importer drives the callbacks. The top of `stack` is the group where feeds and new groups
// go, with the root always at the bottom. Addresses and group titles are compared only with the
// columns and groups that existed before the import began. `known` receives the number of feeds
// skipped for an address already in the tree.
std::size_t CColumnTree::ImportFeedList(CFeedListImporter& importer, std::size_t* known) {
    std::size_t added = 0, skipped = 0;
    std::int32_t next = GetLastEntryId();
    std::vector<CTreeEntry*> columns;
    m_root.CollectColumns(columns);
    std::vector<CColumnGroup*> groups;
    m_root.CollectGroups(groups);
    std::vector<CColumnGroup*> stack{&m_root};

    m_visitor.Clear();
    m_visitor.AddFeedFound(
        [&](const std::string& url, const std::string& title, const std::string& description) {
            for (const CTreeEntry* column : columns) {
                if (column->GetType() == ENTRY_RSS_COLUMN && CColumnKinds::GetUrl(*column) == url) {
                    ++skipped;
                    return;
                }
            }
            CTreeEntry* column = CColumnKinds::Make(ENTRY_RSS_COLUMN, title, url, description);
            if (!column)
                return;
            column->SetId(++next);
            stack.back()->AddChild(column);
            ++added;
        });
    m_visitor.AddGroupOpened([&](const std::string& title) {
        // An untitled outline adds to the enclosing group, but is still closed later, so
        // the enclosing group is opened again to keep the pairs.
        if (title.empty()) {
            stack.push_back(stack.back());
            return;
        }
        for (CColumnGroup* group : groups) {
            if (group->GetOwnTitle() == title) {
                stack.push_back(group);
                return;
            }
        }
        auto* group = new CColumnGroup;
        group->SetId(++next);
        group->SetTitle(title);
        stack.back()->AddChild(group);
        stack.push_back(group);
    });
    m_visitor.AddGroupClosed([&]() {
        // The root stays, whatever an importer closes.
        if (stack.size() > 1)
            stack.pop_back();
    });
    // The callbacks refer to this call's state: they must not outlive it, even when the
    // importer throws.
    struct ClearOnExit {
        CTreeVisitor& visitor;
        ~ClearOnExit() { visitor.Clear(); }
    } clear{m_visitor};
    importer.Import(m_visitor);
    if (known)
        *known = skipped;
    return added;
}

// The count is bounded by kMaxTopLevel and by the bytes each entry needs at least. A bad count
// abandons the chunks opened since `depth`, and nothing is loaded.
void CColumnTree::LoadArchive(CArchive& ar) {
    const int depth = ar.ChunkDepth();
    std::int32_t count = 0;
    try {
        // Each entry takes at least its type code and a chunk header.
        count = ar.ReadCount(kMaxTopLevel, 4 + CArchive::kChunkHeaderSize);
    } catch (const CArchiveExeption& e) {
        ar.AbandonChunks(depth, e.GetCode());
        return;
    }
    m_root.LoadChildren(ar, count);
}

// With no children nothing at all is written, not even a count. Otherwise the count is written,
// followed by each child's own Store.
void CColumnTree::StoreArchive(CArchive& ar) {
    const std::vector<CTreeEntry*>& children = m_root.GetChildren();
    if (children.empty())
        return;
    ar.WriteInt(static_cast<std::int32_t>(children.size()));
    for (CTreeEntry* child : children)
        child->Store(ar);
}

// Writes the whole tree under the root, converting the text from the display code page to UTF-8 at
// the end.
std::string CColumnTree::MakeOpml() const {
    std::string out;
    OpmlHead(out, "<?xml version=\"1.0\"?>", "<title>Bellwort Feeds</title>");
    m_root.WriteOpml(out, 1);
    OpmlTail(out);
    // A declaration without an encoding says UTF-8: the titles go from the code page into it,
    // or an accented title would make the file unreadable to every other program.
    return CodePageToUtf8(out, GetDisplayCharset());
}

// Only RSS columns from the given list are written, flat and at one level. Groups and other kinds
// in the list are passed over.
std::string CColumnTree::MakeGroupOpml(const std::vector<CTreeEntry*>& columns) {
    std::string out;
    // UTF-8, like the whole tree's file, and said so: a code page named here would have to be
    // the one the titles are in, and no code page holds every title a feed may give.
    OpmlHead(out, "<?xml version=\"1.0\"  encoding=\"utf-8\" ?>",
             "<title>Glimmerpost Feeds</title>");
    for (const CTreeEntry* column : columns) {
        if (column->GetType() == ENTRY_RSS_COLUMN)
            column->WriteOpml(out, 1);
    }
    OpmlTail(out);
    return CodePageToUtf8(out, GetDisplayCharset());
}

// Goes through a temporary file, so a failed write leaves an existing file as it was.
bool CColumnTree::ExportOpml(const std::string& path) const {
    return WriteWholeFile(path, MakeOpml());
}

bool CColumnTree::ExportGroupOpml(const std::string& path,
                                  const std::vector<CTreeEntry*>& columns) const {
    return WriteWholeFile(path, MakeGroupOpml(columns));
}
