// The feed-tree document: ids, duplicate addresses, next and previous unread column, moves,
// removal and replacement (jobs stopped and listeners told first), column-file loading and
// merging, feed-list imports and the OPML export.
#include "columns/CachePaths.h"
#include "columns/ColumnTree.h"
#include "columns/RssColumn.h"
#include "columns/SafeFileWriter.h"
#include "columns/WebColumn.h"
#include "columns/Settings.h"
#include "foundation/EventListener.h"
#include "foundation/Environment.h"
#include "foundation/EventRegistry.h"
#include "tests/columns/TreeTestColumns.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

using TestSupport::ReadFile;
using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {

// Records what the document asks and answers questions with a set reply.
class CScriptedUi : public CTreeDocumentUi {
public:
    // Records each message as "caption: text [flags]". Yes/no boxes are answered with answer; any
    // other box is answered Ok.
    int ShowMessage(const std::string& text, const std::string& caption, unsigned flags) override {
        messages.push_back(caption + ": " + text + " [" + std::to_string(flags) + "]");
        return (flags & FlagYesNo) ? answer : AnswerOk;
    }
    // Records each change as its hint and the entry's id, so tests can check both how many changes
    // were announced and for which entry.
    void EntryChanged(int hint, CTreeEntry* entry) override {
        changes.push_back(std::to_string(hint) + " #" + std::to_string(entry->GetId()));
    }
    // Defaults to No; tests set it to choose the reply to the next question.
    int answer = AnswerNo;
    std::vector<std::string> messages;
    std::vector<std::string> changes;
};

// Logs the entries that listeners are told about, after whatever cancels came first.
class CRemovalLog : public CEventListener {
public:
    // Subscribes on construction and unsubscribes on destruction, so only removals made while a
    // log object lives are recorded. It writes into the same log that receives the "cancel" lines
    // the tests expect, which lets a test check the order of the two.
    CRemovalLog() { CEventRegistry::Instance().Subscribe(1000, this); }
    ~CRemovalLog() override { CEventRegistry::Instance().Unsubscribe(this); }
    void OnEvent(CTreeEntry*) override {}
    void OnEntryRemoved(CTreeEntry* entry) override {
        TreeTestLog().push_back("removed " + std::to_string(entry->GetId()));
    }
};

// Adds a test RSS column with `unread` new items. The column is recounted before joining the
// group, so its unread count is ready for the unread-column searches.
CTestRssColumn* Rss(CColumnGroup& group, std::int32_t id, const std::string& title,
                    const std::string& url, int unread = 0) {
    auto* column = new CTestRssColumn;
    column->SetId(id);
    column->SetTitle(title);
    column->m_url = url;
    for (int i = 0; i < unread; ++i)
        column->AddItem(MakeItem());
    column->Recount();
    group.AddChild(column);
    return column;
}

// Adds a test web column with no items, used where only its kind, title and address matter.
CTestWebColumn* Web(CColumnGroup& group, std::int32_t id, const std::string& title,
                    const std::string& url) {
    auto* column = new CTestWebColumn;
    column->SetId(id);
    column->SetTitle(title);
    column->m_url = url;
    group.AddChild(column);
    return column;
}

CColumnGroup* Group(CColumnGroup& parent, std::int32_t id, const std::string& title) {
    auto* group = new CColumnGroup;
    group->SetId(id);
    group->SetTitle(title);
    parent.AddChild(group);
    return group;
}

// "title(child,child)" for groups, the title for other entries.
std::string Shape(const CTreeEntry& entry) {
    // A group prints as its title with its children in parentheses. The root, id -1, prints no
    // title, so a root holding G with A, plus W, gives "(G(A),W)".
    if (entry.GetType() != ENTRY_GROUP)
        return entry.GetOwnTitle();
    std::string out = entry.GetId() == -1 ? "" : entry.GetOwnTitle();
    out += "(";
    const auto& children = static_cast<const CColumnGroup&>(entry).GetChildren();
    for (std::size_t i = 0; i < children.size(); ++i)
        out += (i ? "," : "") + Shape(*children[i]);
    return out + ")";
}

// A tiny column-set reader for the tests: one entry a line, "group T" ... "end",
// "rss T URL", "web T URL"; "bad" fails the parse.
bool ReadTestSet(const char* text, std::size_t length,
                 std::vector<std::unique_ptr<CTreeEntry>>& entries) {
    // Tokens are split on whitespace, so titles and addresses in a test set cannot contain spaces.
    std::istringstream in(std::string(text, length));
    std::vector<CColumnGroup*> open;
    std::string kind, title, url;
    while (in >> kind) {
        // "bad" fails at once; entries made before it stay in the caller's vector.
        if (kind == "bad")
            return false;
        // "end" closes the innermost open group.
        if (kind == "end") {
            open.pop_back();
            continue;
        }
        in >> title;
        CTreeEntry* entry;
        if (kind == "group") {
            auto* group = new CColumnGroup;
            group->SetTitle(title);
            entry = group;
        } else {
            in >> url;
            entry =
                CColumnKinds::Make(kind == "rss" ? ENTRY_RSS_COLUMN : ENTRY_WEB_COLUMN, title, url);
        }
        // Top-level entries go into the caller's vector, whose unique_ptr owns them; nested
        // entries are handed to their group.
        if (open.empty())
            entries.emplace_back(entry);
        else
            open.back()->AddChild(entry);
        // A group is pushed after being placed, so the lines up to its "end" become its children.
        if (kind == "group")
            open.push_back(static_cast<CColumnGroup*>(entry));
    }
    return true;
}

// Replays a scripted walk: "+T" opens a group, "-" closes one, "url title" finds a feed.
class CScriptedImporter : public CFeedListImporter {
public:
    explicit CScriptedImporter(std::vector<std::string> steps) : m_steps(std::move(steps)) {}
    void Import(const CTreeVisitor& visitor) override {
        for (const std::string& step : m_steps) {
            if (step[0] == '+')
                visitor.GroupOpened(step.substr(1));
            else if (step == "-")
                visitor.GroupClosed();
            else
                visitor.FeedFound(step.substr(0, step.find(' ')), step.substr(step.find(' ') + 1));
        }
    }

private:
    std::vector<std::string> m_steps;
};

class ColumnTreeTest : public ::testing::Test {
protected:
    // Every test gets the test column kinds and the test set reader, an empty shared log, and
    // sorting off, so tree order is insertion order. TearDown removes the reader and turns sorting
    // back on.
    void SetUp() override {
        CTestRssColumn::Register();
        CTestWebColumn::Register();
        CColumnTree::SetColumnsXmlReader(&ReadTestSet);
        TreeTestLog().clear();
        g_Settings.sortColumns = false;
    }
    void TearDown() override {
        CColumnTree::SetColumnsXmlReader(nullptr);
        g_Settings.sortColumns = true;
    }

    CScriptedUi m_ui;
    // The tree reports to m_ui, which is declared first and so is constructed before the tree.
    CColumnTree m_tree{&m_ui};
    CColumnGroup& Root() { return m_tree.GetRoot(); }
};

} // namespace

TEST_F(ColumnTreeTest, RootAndEntryIds) {
    // The root carries id -1 and is not counted: an empty tree's last id is 0 and its first free
    // id is 1.
    EXPECT_EQ(Root().GetId(), -1);
    EXPECT_EQ(Root().GetOwnTitle(), "All Feeds");
    EXPECT_EQ(m_tree.GetLastEntryId(), 0);
    EXPECT_EQ(m_tree.FindFreeEntryId(), 1);
    CColumnGroup* group = Group(Root(), 1, "G");
    Rss(*group, 2, "A", "http://a/");
    Rss(Root(), 4, "B", "http://b/");
    EXPECT_EQ(m_tree.GetLastEntryId(), 4);
    // With ids 1, 2 and 4 in use, the last id is 4 while the lowest free id is 3.
    EXPECT_EQ(m_tree.FindFreeEntryId(), 3);
}

TEST_F(ColumnTreeTest, DuplicateAddressesAreRefusedWithAMessage) {
    CColumnGroup* group = Group(Root(), 1, "G");
    Rss(*group, 2, "A", "http://a/");
    Web(Root(), 3, "W", "http://w/");
    // The address lookup is case-sensitive and checks one kind of column at a time, so the web
    // column's address is not an RSS address.
    EXPECT_TRUE(m_tree.HasRssColumnWithUrl("http://a/"));
    EXPECT_FALSE(m_tree.HasRssColumnWithUrl("http://A/"));
    EXPECT_FALSE(m_tree.HasRssColumnWithUrl("http://w/"));
    EXPECT_TRUE(m_tree.HasWebColumnWithUrl("http://w/"));

    // Both duplicate adds return null and leave the tree unchanged, each showing a different text
    // with different flags. The adds after them take 4 and 5, the ids following the last one, 3.
    EXPECT_EQ(m_tree.AddDroppedRssColumn("http://a/"), nullptr);
    EXPECT_EQ(m_tree.AddRssColumn("Again", "http://a/"), nullptr);
    ASSERT_EQ(m_ui.messages.size(), 2u);
    EXPECT_EQ(m_ui.messages[0], "Notification: There is aready rss column with such URL\n"
                                "http://a/ [0]");
    EXPECT_EQ(m_ui.messages[1], "Notification: There is aready rss feed with such URL\n"
                                "http://a/ [48]");
    EXPECT_EQ(Shape(Root()), "(G(A),W)");

    CTreeEntry* dropped = m_tree.AddDroppedRssColumn("http://new/");
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->GetOwnTitle(), "Droped RSS Column");
    EXPECT_EQ(dropped->GetId(), 4);
    CTreeEntry* added = m_tree.AddRssColumn("Added", "http://added/");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetId(), 5);
    CTreeEntry* web = m_tree.AddWebColumn("http://page/");
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->GetOwnTitle(), "New Web Column");
    // New columns go to the end of the root, in the order they were added.
    EXPECT_EQ(Shape(Root()), "(G(A),W,Droped RSS Column,Added,New Web Column)");
}

// An imported list is added in one go: a feed already in the tree, or twice in the list, is
// refused with its message as one at a time would be; the others get ids one above the last.
TEST_F(ColumnTreeTest, ImportedFeedsAreAddedTogetherRefusingDuplicates) {
    CColumnGroup* group = Group(Root(), 1, "G");
    Rss(*group, 7, "A", "http://a/");
    Web(Root(), 3, "W", "http://w/");
    // One, Page and Two are added, so 3 is returned. "Again" clashes with A in the tree and
    // "Twice" with One earlier in the list, and each is refused with a message. "Page" has the web
    // column's address but is added, since only RSS addresses clash.
    EXPECT_EQ(m_tree.AddRssColumns({{"One", "http://one/"},
                                    {"Again", "http://a/"},
                                    {"Page", "http://w/"},
                                    {"Twice", "http://one/"},
                                    {"Two", "http://two/"}}),
              3);
    ASSERT_EQ(m_ui.messages.size(), 2u);
    EXPECT_EQ(m_ui.messages[0], "Notification: There is aready rss feed with such URL\n"
                                "http://a/ [48]");
    EXPECT_EQ(m_ui.messages[1], "Notification: There is aready rss feed with such URL\n"
                                "http://one/ [48]");
    EXPECT_EQ(Shape(Root()), "(G(A),W,One,Page,Two)");
    std::vector<CTreeEntry*> columns;
    Root().CollectColumnsOfType(ENTRY_RSS_COLUMN, columns);
    std::vector<int> ids;
    for (CTreeEntry* column : columns)
        ids.push_back(column->GetId());
    // The RSS ids are A's 7, then 8, 9 and 10 for the added columns, each one above the last id.
    EXPECT_EQ(ids, (std::vector<int>{7, 8, 9, 10}));
    // An empty list adds nothing and returns 0.
    EXPECT_EQ(m_tree.AddRssColumns({}), 0);
}

// The refusal's box runs a message loop, where a column file opened from the shell takes the
// first free id: the import's later feeds must not be given that id again.
TEST_F(ColumnTreeTest, ImportedFeedsTakeNoIdHandedOutDuringARefusal) {
    // This interface adds a web column to the tree each time a message is shown, as a file opened
    // during the box's message loop would.
    struct CBusyUi : CScriptedUi {
        CColumnTree* tree = nullptr;
        int ShowMessage(const std::string& text, const std::string& caption,
                        unsigned flags) override {
            if (tree)
                tree->AddWebColumn("http://opened-meanwhile/"); // the shell's open
            return CScriptedUi::ShowMessage(text, caption, flags);
        }
    } ui;
    CColumnTree tree(&ui);
    ui.tree = &tree;
    Rss(tree.GetRoot(), 1, "A", "http://a/");
    Rss(tree.GetRoot(), 2, "B", "http://b/");
    // "Again" is refused, which shows the box and adds a column in the middle of the import; "New"
    // is added after it. Every id among the root's children must still be distinct.
    EXPECT_EQ(tree.AddRssColumns({{"Again", "http://a/"}, {"New", "http://new/"}}), 1);
    std::vector<int> ids;
    for (CTreeEntry* entry : tree.GetRoot().GetChildren())
        ids.push_back(entry->GetId());
    std::vector<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
        << ::testing::PrintToString(ids);
}

TEST_F(ColumnTreeTest, NextAndPreviousUnreadColumn) {
    // In tree order, G holds c (one unread) and b (none), then come web a, d (two unread) and an
    // empty group. The only unread columns are therefore 2 and then 5.
    CColumnGroup* g = Group(Root(), 1, "G");
    Rss(*g, 2, "c", "http://2/", 1);
    Rss(*g, 3, "b", "http://3/", 0);
    Web(Root(), 4, "a", "http://4/");
    Rss(Root(), 5, "d", "http://5/", 2);
    Group(Root(), 6, "Empty");

    const struct {
        std::int32_t current;
        bool sorted;
        std::int32_t next;
        std::int32_t previous;
    } cases[] = {
        {-1, false, 2, 5}, // no current entry: from the ends of the list
        {2, false, 5, 5},  {5, false, 2, 2},
        {3, false, 5, 2},  {1, false, 5, 5}, // a group starts at its first column
        {6, false, 2, 5},                    // a group without columns starts at the end
        {3, true, 2, 5},                     // sorted: G's columns b, c, then the root's a and d
    };
    // Each case sets sorting and the current entry, then checks both directions. The search wraps
    // past the ends, so from 2 both next and previous give 5.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + (c.sorted ? " sorted" : ""));
        g_Settings.sortColumns = c.sorted;
        m_tree.SetCurrentEntryId(c.current);
        ASSERT_NE(m_tree.FindNextUnreadColumn(), nullptr);
        EXPECT_EQ(m_tree.FindNextUnreadColumn()->GetId(), c.next);
        EXPECT_EQ(m_tree.FindPreviousUnreadColumn()->GetId(), c.previous);
    }

    // The only unread column is found again after a whole turn; none when nothing is unread.
    g_Settings.sortColumns = false;
    // With 5 read, only 2 is unread, and from 2 both searches come back to it. With 2 read as
    // well, both searches return null.
    static_cast<CTestRssColumn*>(Root().FindById(5))->MarkAllRead();
    m_tree.SetCurrentEntryId(2);
    EXPECT_EQ(m_tree.FindNextUnreadColumn()->GetId(), 2);
    EXPECT_EQ(m_tree.FindPreviousUnreadColumn()->GetId(), 2);
    static_cast<CTestRssColumn*>(Root().FindById(2))->MarkAllRead();
    EXPECT_EQ(m_tree.FindNextUnreadColumn(), nullptr);
    EXPECT_EQ(m_tree.FindPreviousUnreadColumn(), nullptr);
}

TEST_F(ColumnTreeTest, MovesFollowTheDropTarget) {
    const struct {
        const char* what;
        std::int32_t target; // 0: none
        std::int32_t entry;
        bool before;
        bool moved;
        const char* shape;
    } cases[] = {
        {"no target: to the end of the root", 0, 3, false, true, "(G(b,c),x,a)"},
        {"onto a column of another group", 2, 4, false, true, "(G(a,b,c,x))"},
        {"onto a column of its own group", 2, 5, false, true, "(G(a,c,b),x)"},
        {"onto a group it is not in", 1, 4, false, true, "(G(a,b,c,x))"},
        {"onto its own group: to the front", 1, 5, false, true, "(G(c,a,b),x)"},
        {"before a column of another group", 5, 4, true, true, "(G(a,b,x,c))"},
        {"before a column of its own group", 5, 3, true, true, "(G(b,a,c),x)"},
        {"a group onto itself", 1, 1, false, false, "(G(a,b,c),x)"},
        {"the root", 2, -1, false, false, "(G(a,b,c),x)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CScriptedUi ui;
        CColumnTree tree(&ui);
        // Each case starts from a fresh tree: G(a 3, b 2, c 5) and x 4 in the root. A drop into
        // another group appends to the end of that group, while a drop on a column of the entry's
        // own group takes that column's place.
        CColumnGroup* g = Group(tree.GetRoot(), 1, "G");
        Rss(*g, 3, "a", "http://a/");
        Rss(*g, 2, "b", "http://b/");
        Rss(*g, 5, "c", "http://c/");
        Rss(tree.GetRoot(), 4, "x", "http://x/");
        CTreeEntry* entry = c.entry == -1 ? &tree.GetRoot() : tree.GetRoot().FindById(c.entry);
        CTreeEntry* target = c.target ? tree.GetRoot().FindById(c.target) : nullptr;
        EXPECT_EQ(tree.MoveEntry(target, entry, c.before), c.moved);
        EXPECT_EQ(Shape(tree.GetRoot()), c.shape);
        // A move announces exactly one change; a refused move announces none.
        EXPECT_EQ(ui.changes.size(), c.moved ? 1u : 0u);
    }

    // A group dropped on a group inside itself would leave the tree.
    CColumnGroup* outer = Group(Root(), 1, "Outer");
    CColumnGroup* inner = Group(*outer, 2, "Inner");
    // Dropping Outer on or before Inner is refused, because Inner lies inside Outer. Moving Inner
    // before Outer lifts it out to the root, ahead of Outer.
    EXPECT_FALSE(m_tree.MoveEntry(inner, outer, false));
    EXPECT_FALSE(m_tree.MoveEntry(inner, outer, true));
    EXPECT_EQ(Shape(Root()), "(Outer(Inner()))");
    EXPECT_TRUE(m_tree.MoveEntry(outer, inner, true));
    EXPECT_EQ(Shape(Root()), "(Inner(),Outer())");
    // The last announced change names the moved group, id 2.
    EXPECT_EQ(m_ui.changes.back(), "35 #2");
}

TEST_F(ColumnTreeTest, RemovingStopsJobsTellsListenersAndDeletesCacheFiles) {
    TempDir dir;
    namespace fs = std::filesystem;
    // The cache folder is set inside a temporary directory, and each column's cache path is a file
    // made there, so removal can be seen on disk.
    fs::create_directories(fs::u8path(dir.Path()) / "Cache");
    SetCacheDataFolder(dir.Path());
    auto cacheFile = [](int id) { return MakeCacheFilePath("cache" + std::to_string(id)); };
    CRemovalLog log;
    CColumnGroup* g = Group(Root(), 1, "G");
    CTestRssColumn* a = Rss(*g, 2, "a", "http://a/");
    CTestWebColumn* w = Web(*g, 3, "w", "http://w/");
    CColumnGroup* inner = Group(*g, 4, "Inner");
    CTestRssColumn* b = Rss(*inner, 5, "b", "http://b/");
    CTestRssColumn* keep = Rss(Root(), 6, "keep", "http://keep/");
    a->m_cache = cacheFile(2);
    w->m_cache = cacheFile(3);
    b->m_cache = cacheFile(5);
    keep->m_cache = cacheFile(6);
    for (int id : {2, 3, 5, 6})
        ASSERT_TRUE(WriteFile(cacheFile(id), "cached"));
    // b is running and w is queued, so both need cancelling; a and the inner group have nothing to
    // stop. The log therefore holds cancels for 3 and 5 and then notices for 1 through 5.
    b->SetUpdateState(CColumn::RUNNING);
    w->SetUpdateState(CColumn::QUEUED);

    ASSERT_TRUE(m_tree.RemoveEntry(g));
    // Every update stopped first, then each entry told, the group before what is below it.
    const std::vector<std::string> expected = {"cancel 3",  "cancel 5",  "removed 1", "removed 2",
                                               "removed 3", "removed 4", "removed 5"};
    EXPECT_EQ(TreeTestLog(), expected);
    // The cache files of the removed columns are deleted, including the one in the nested group,
    // while keep's file stays.
    for (int id : {2, 3, 5})
        EXPECT_FALSE(CSafeFileWriter::FileExists(cacheFile(id)));
    EXPECT_TRUE(CSafeFileWriter::FileExists(cacheFile(6)));
    EXPECT_EQ(Shape(Root()), "(keep)");
    // RemoveEntry unlinks without deleting, and the removed group still points to its old parent,
    // so the test deletes it itself.
    EXPECT_EQ(g->GetParent(), &Root()); // the caller deletes it
    delete g;

    // Neither the root nor an entry outside the tree can be removed.
    EXPECT_FALSE(m_tree.RemoveEntry(&Root()));
    CColumnGroup stranger;
    EXPECT_FALSE(m_tree.RemoveEntry(&stranger));
}

// A local-file column reads the user's own file, which is also its "cache path"; removing the
// column must leave that file, and any other file outside the cache folder, alone.
TEST_F(ColumnTreeTest, RemovingDeletesOnlyFilesInTheCacheFolder) {
    TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(fs::u8path(dir.Path()) / "Cache");
    SetCacheDataFolder(dir.Path());
    const std::string own = dir.File("my feed.xml");
    const std::string cached = MakeCacheFilePath("feed_1.xml");
    const std::string elsewhere = dir.File("elsewhere.xml");
    // This path starts in the cache folder and climbs back out to the same file as settings, which
    // must survive.
    const std::string climbing = MakeCacheFilePath("..") + kPathSeparator + "settings.xml";
    const std::string settings = dir.File("settings.xml");
    for (const std::string& path : {own, cached, elsewhere, settings})
        ASSERT_TRUE(WriteFile(path, "<rss/>"));

    auto* local = new CRssColumn;
    local->SetId(1);
    local->SetLocalFile(true);
    local->SetUrl(own);
    // For a local file, the cache path is the user's file itself.
    ASSERT_EQ(local->GetCachePath(), own);
    Root().AddChild(local);
    const struct {
        int id;
        std::string cache;
    } others[] = {{2, cached}, {3, elsewhere}, {4, climbing}};
    for (const auto& other : others)
        Rss(Root(), other.id, "c" + std::to_string(other.id), "http://x/")->m_cache = other.cache;

    // Columns 1 to 4 are removed and deleted one by one. Only column 2's cache lies inside the
    // cache folder, so it is the only file deleted.
    for (int id = 1; id <= 4; ++id) {
        CTreeEntry* entry = Root().FindById(id);
        ASSERT_TRUE(m_tree.RemoveEntry(entry));
        delete entry;
    }
    EXPECT_EQ(ReadFile(own), "<rss/>");
    EXPECT_FALSE(CSafeFileWriter::FileExists(cached));
    EXPECT_TRUE(CSafeFileWriter::FileExists(elsewhere));
    EXPECT_TRUE(CSafeFileWriter::FileExists(settings));

    // A web column keeps the page and the previous page; both go with it.
    auto* web = new CWebColumn;
    web->SetId(5);
    Root().AddChild(web);
    // A web column lists two cache files; both are created so that removing the column has
    // something to delete.
    for (const std::string& path : web->GetCacheFiles())
        ASSERT_TRUE(WriteFile(path, "<html/>"));
    ASSERT_EQ(web->GetCacheFiles().size(), 2u);
    ASSERT_TRUE(m_tree.RemoveEntry(web));
    // The paths are read again from the removed column, which still exists until the delete below.
    for (const std::string& path : web->GetCacheFiles())
        EXPECT_FALSE(CSafeFileWriter::FileExists(path)) << path;
    delete web;
}

TEST_F(ColumnTreeTest, ReplacingWithAnRssColumnKeepsIdAndPlace) {
    CRemovalLog log;
    CColumnGroup* g = Group(Root(), 1, "G");
    Rss(*g, 2, "before", "http://0/");
    CTestWebColumn* page = Web(*g, 7, "Page", "http://page/");
    Rss(*g, 3, "after", "http://3/");
    // The page is running, so its update is cancelled before its removal is announced.
    page->SetUpdateState(CColumn::RUNNING);
    // The new RSS column takes the page's id, title and place between before and after, with the
    // new address.
    CTreeEntry* column = m_tree.ReplaceWithRssColumn(page, "http://page/feed");
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->GetType(), ENTRY_RSS_COLUMN);
    EXPECT_EQ(column->GetId(), 7);
    EXPECT_EQ(column->GetOwnTitle(), "Page");
    EXPECT_EQ(CColumnKinds::GetUrl(*column), "http://page/feed");
    EXPECT_EQ(Shape(Root()), "(G(before,Page,after))");
    EXPECT_EQ(TreeTestLog(), (std::vector<std::string>{"cancel 7", "removed 7"}));
}

TEST_F(ColumnTreeTest, LoadingAColumnFileAddsOrReplacesByAddress) {
    TempDir dir;
    Rss(Root(), 1, "Old", "http://old/");
    Group(Root(), 2, "G");
    const std::string file = dir.File("one.clm");

    // The parsed file holds one column, which gets id 3, one above the last.
    ASSERT_TRUE(WriteFile(file, "rss New http://new/"));
    CTreeEntry* added = m_tree.LoadXmlFile(file);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetId(), 3);

    // Same address: the user is asked, and No adds a second column.
    ASSERT_TRUE(WriteFile(file, "rss Other http://old/"));
    // No keeps the old column and adds the loaded one as well.
    m_ui.answer = CTreeDocumentUi::AnswerNo;
    EXPECT_NE(m_tree.LoadXmlFile(file), nullptr);
    EXPECT_EQ(m_ui.messages.back(),
              "Question: There is already a feed with this URL.\n Replace it? [36]");
    // Yes puts the new column in the old one's place, with its id, and hands it back to be
    // announced like any added column.
    CRemovalLog log;
    // Yes puts the loaded column in the first child's place with id 1, and only the old column's
    // removal is announced. The column added after No stays at the end.
    m_ui.answer = CTreeDocumentUi::AnswerYes;
    EXPECT_EQ(m_tree.LoadXmlFile(file), Root().GetChildren()[0]);
    EXPECT_EQ(Shape(Root()), "(Other,G(),New,Other)");
    EXPECT_EQ(Root().GetChildren()[0]->GetId(), 1);
    EXPECT_EQ(TreeTestLog(), (std::vector<std::string>{"removed 1"}));

    // A web column with the same title asks about the title.
    Web(Root(), 9, "Page", "http://page/");
    // The answer is still Yes from above. The column handed back is the root's last child, where
    // Page stood.
    ASSERT_TRUE(WriteFile(file, "web Page http://elsewhere/"));
    EXPECT_EQ(m_tree.LoadXmlFile(file), Root().GetChildren().back());
    EXPECT_EQ(m_ui.messages.back(),
              "Question: There is already a feed with this name.\n Replace it [36]");

    // A parse failure and a missing file both give null.
    ASSERT_TRUE(WriteFile(file, "bad"));
    EXPECT_EQ(m_tree.LoadXmlFile(file), nullptr);
    EXPECT_EQ(m_tree.LoadXmlFile(dir.File("missing.clm")), nullptr);
}

TEST_F(ColumnTreeTest, ImportingAColumnSetMergesGroupsAndDropsKnownAddresses) {
    TempDir dir;
    CColumnGroup* news = Group(Root(), 1, "News");
    Rss(*news, 2, "a", "http://a/");
    Web(Root(), 3, "w", "http://w/");
    const std::string file = dir.File("set.xml");
    // News matches the existing group by title, so b joins it, while a2 is dropped for a's known
    // address. w2 is dropped for the web column's address, and c-again repeats c's address within
    // the file, so it is dropped too.
    ASSERT_TRUE(WriteFile(file, "group News rss a2 http://a/ rss b http://b/ end "
                                "group Fresh group Deeper web w2 http://w/ web v http://v/ end end "
                                "rss c http://c/ rss c-again http://c/"));
    EXPECT_TRUE(m_tree.ImportXmlFile(file));
    EXPECT_EQ(Shape(Root()), "(News(a,b),w,Fresh(Deeper(v)),c)");
    // New entries are numbered after the highest id.
    EXPECT_EQ(Root().FindById(4)->GetOwnTitle(), "b");
    // The five new entries (b, Fresh, Deeper, v and c) take ids 4 to 8, after the highest existing
    // id, 3.
    EXPECT_EQ(m_tree.GetLastEntryId(), 8);

    ASSERT_TRUE(WriteFile(file, "bad"));
    EXPECT_FALSE(m_tree.ImportXmlFile(file));
    // A failed parse is reported to the user, and a missing file returns false as well.
    EXPECT_EQ(m_ui.messages.back(), "Parsing error: Error while parsing feed [48]");
    EXPECT_FALSE(m_tree.ImportXmlFile(dir.File("missing.xml")));
}

TEST_F(ColumnTreeTest, FeedListImportKeepsGroupsPaired) {
    CColumnGroup* news = Group(Root(), 1, "News");
    Rss(*news, 2, "a", "http://a/");
    // The known address at the root is dropped, and "+News" reuses the existing group, so b, c and
    // d land in it. The repeated f is kept here, unlike the repeated address in a column set.
    CScriptedImporter importer({"http://a/ known", "+News", "http://b/ b", "+", "http://c/ c", "-",
                                "http://d/ d", "-", "+Other", "http://e/ e", "-", "-", "-",
                                "http://f/ f", "http://f/ f twice"});
    m_tree.ImportFeedList(importer);
    // The untitled outline adds to News and its close does not close News; extra closes
    // leave the root in place; one address twice in one list gives two columns.
    EXPECT_EQ(Shape(Root()), "(News(a,b,c,d),Other(e),f,f twice)");
    // b is the first column added, so it gets id 3, one above the last id, 2.
    EXPECT_EQ(Root().FindById(3)->GetOwnTitle(), "b");
}

TEST_F(ColumnTreeTest, OpmlExportOfASmallTree) {
    TempDir dir;
    // The titles and the address hold characters that must be escaped in OPML, and the output must
    // match the reference file byte for byte.
    CColumnGroup* news = Group(Root(), 1, "News & \"Views\"");
    Rss(*news, 2, "Feed <A>", "http://a.example/rss?x=1&y=2");
    CColumnGroup* inner = Group(*news, 3, "Inner");
    Rss(*inner, 4, "B", "http://b.example/");
    Web(Root(), 5, "Page", "http://page.example/");
    Rss(Root(), 6, "C", "http://c.example/");
    ASSERT_TRUE(m_tree.ExportOpml(dir.File("tree.opml")));
    EXPECT_EQ(ReadFile(dir.File("tree.opml")),
              ReadFile(TestSupport::DataPath("columns/tree.opml")));

    std::vector<CTreeEntry*> columns;
    news->CollectColumns(columns);
    // A group export takes an explicit list of columns: all of News's columns, including those in
    // Inner, plus the web column.
    columns.push_back(Root().FindById(5));
    ASSERT_TRUE(m_tree.ExportGroupOpml(dir.File("group.opml"), columns));
    EXPECT_EQ(ReadFile(dir.File("group.opml")),
              ReadFile(TestSupport::DataPath("columns/group.opml")));

    // An export that cannot be written leaves the earlier file.
    CSafeFileWriter::SimulateFaults(20);
    EXPECT_FALSE(m_tree.ExportOpml(dir.File("group.opml")));
    CSafeFileWriter::SimulateFaults(-1);
    EXPECT_EQ(ReadFile(dir.File("group.opml")),
              ReadFile(TestSupport::DataPath("columns/group.opml")));
}
