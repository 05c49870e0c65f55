// columns.dat and memories.dat: a tree with every sub-record saved and read back equal, safe
// saves that fail half-way, the backup and upgrade copies, damage, and records of kinds this
// build does not have, which must come back unchanged.
#include "columns/ColumnTree.h"
#include "columns/MemoryFolder.h"
#include "columns/SafeFileWriter.h"
#include "columns/TreeFiles.h"
#include "columns/UnbuiltEntry.h"
#include "foundation/Archive.h"
#include "foundation/Environment.h"
#include "foundation/EventListener.h"
#include "foundation/EventRegistry.h"
#include "foundation/FileHandle.h"
#include "foundation/MemoryArchiveStream.h"
#include "tests/columns/TreeTestColumns.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using TestSupport::ReadFile;
using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {

CItemRef Item(const std::string& title, int enclosures) {
    CItemRef item = MakeItem();
    item->SetTitle(title);
    item->SetLink("http://example.com/" + title);
    item->SetDescription("<p>" + title + " & \"more\" \xE9</p>");
    item->SetSummary(title + " summary");
    item->SetComments("http://example.com/c");
    item->SetReply("http://example.com/r");
    item->SetAuthor("author");
    item->SetSubject("subject");
    item->SetGuid("guid-" + title);
    item->SetReceived(1100000000);
    item->SetPublished(1000000000);
    item->SetUnread(title.size() % 2 == 0);
    item->SetKeep(true);
    item->SetFlagged(true);
    item->SetReserved(3, 4);
    for (int i = 0; i < enclosures; ++i)
        item->AddEnclosure(
            CEnclosure("http://example.com/e" + std::to_string(i), 100 + i, "audio/mpeg"));
    return item;
}

template <class Column>
Column* AddColumn(CColumnGroup& group, std::int32_t id, const std::string& title,
                  const std::string& url, int items) {
    auto* column = new Column;
    column->SetId(id);
    column->SetTitle(title);
    column->m_url = url;
    column->SetPeriod(3600);
    column->SetOutputTexts("prologue", "", "");
    for (int i = 0; i < items; ++i)
        column->AddItem(Item(title + std::to_string(i), i));
    CRssFilterRule rule;
    rule.SetPattern("keyword");
    rule.SetAction(1);
    column->GetFilters().push_back(std::move(rule));
    column->Recount();
    group.AddChild(column);
    return column;
}

CColumnGroup* AddGroup(CColumnGroup& parent, std::int32_t id, const std::string& title) {
    auto* group = new CColumnGroup;
    group->SetId(id);
    group->SetTitle(title);
    group->SetExpanded(id % 2 == 0);
    parent.AddChild(group);
    return group;
}

// A tree of groups, RSS and web columns with items, enclosures and filters.
void Fill(CColumnTree& tree) {
    CColumnGroup& root = tree.GetRoot();
    CColumnGroup* news = AddGroup(root, 1, "News");
    AddColumn<CTestRssColumn>(*news, 2, "Feed A", "http://a.example/rss", 3);
    CColumnGroup* sub = AddGroup(*news, 3, "Sub");
    AddColumn<CTestRssColumn>(*sub, 4, "Feed B", "http://b.example/rss", 2);
    AddGroup(*news, 7, "Empty");
    AddColumn<CTestWebColumn>(root, 5, "Page", "http://page.example/", 1);
    AddColumn<CTestRssColumn>(root, 6, "Feed C", "http://c.example/rss", 0);
}

std::string DescribeItem(const CFeedItem& item) {
    std::string out = item.GetTitle() + "|" + item.GetLink() + "|" + item.GetContent() + "|" +
                      item.GetSummary() + "|" + item.GetComments() + "|" + item.GetReply() + "|" +
                      item.GetAuthor() + "|" + item.GetSubject() + "|" + item.GetGuid() + "|" +
                      std::to_string(item.GetReceived()) + "|" +
                      std::to_string(item.GetPublished()) + "|" + std::to_string(item.IsUnread()) +
                      std::to_string(item.IsKeep()) + std::to_string(item.IsFlagged()) +
                      std::to_string(item.IsDeleted()) + std::to_string(item.GetReservedA()) +
                      std::to_string(item.GetReservedB());
    for (const CEnclosure& e : item.GetEnclosures())
        out += "|" + e.GetUrl() + "," + std::to_string(e.GetLength()) + "," + e.GetType();
    return out + "\n";
}

std::string Describe(const CTreeEntry& entry, int depth = 0) {
    std::string out(static_cast<std::size_t>(depth), ' ');
    out += std::to_string(entry.GetType()) + " #" + std::to_string(entry.GetId()) + " '" +
           entry.GetOwnTitle() + "' exp=" + std::to_string(entry.IsExpanded()) +
           " view=" + std::to_string(entry.GetViewMode());
    if (entry.GetType() == ENTRY_GROUP) {
        out += "\n";
        for (const CTreeEntry* child : static_cast<const CColumnGroup&>(entry).GetChildren())
            out += Describe(*child, depth + 1);
        return out;
    }
    if (CUnbuiltEntry::IsUnbuilt(&entry))
        return out + " unbuilt\n";
    if (const auto* folder = dynamic_cast<const CMemoryFolder*>(&entry)) {
        out += " folder\n";
        for (const CItemRef& item : folder->GetItems())
            out += std::string(static_cast<std::size_t>(depth) + 1, ' ') + DescribeItem(*item);
        return out;
    }
    const auto& column = static_cast<const CFeedColumn&>(entry);
    out += " url=" + CColumnKinds::GetUrl(entry) + " period=" + std::to_string(column.GetPeriod()) +
           " prologue=" + column.GetPrologue() +
           " filters=" + std::to_string(column.GetFilters().size()) +
           " unread=" + std::to_string(column.GetUnreadCount()) + "\n";
    for (const CItemRef& item : column.GetItems())
        out += std::string(static_cast<std::size_t>(depth) + 1, ' ') + DescribeItem(*item);
    return out;
}

std::string Describe(const CColumnTree& tree) {
    return Describe(tree.GetRoot());
}

class TreeFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        CTestRssColumn::Register();
        CTestWebColumn::Register();
        SetColumnsReservedWords(0, 0);
    }
    void TearDown() override {
        CSafeFileWriter::SimulateFaults(-1);
        SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
    }
    std::string Path(const char* name) const { return m_dir.File(name); }

    TempDir m_dir;
};

// The header of "columns.dat" with another version number.
std::string WithVersion(std::string bytes, int minor) {
    bytes[4] = static_cast<char>(minor);
    return bytes;
}

} // namespace

TEST_F(TreeFilesTest, TreeWithItemsSavesAndLoadsEqual) {
    CColumnTree tree;
    Fill(tree);
    SetColumnsReservedWords(77, -5);
    ASSERT_TRUE(SaveColumns(tree, m_dir.Path()));
    const std::string saved = ReadFile(Path("columns.dat"));
    EXPECT_FALSE(CSafeFileWriter::FileExists(Path("columnstemp.dat")));

    SetColumnsReservedWords(0, 0);
    CColumnTree loaded;
    CTreeFileLoad result = LoadColumns(loaded, m_dir.Path());
    EXPECT_EQ(result.status, CTreeFileLoad::Loaded);
    EXPECT_EQ(result.version, 212);
    EXPECT_FALSE(result.damaged);
    EXPECT_EQ(Describe(loaded), Describe(tree));
    int first = 0, second = 0;
    GetColumnsReservedWords(first, second);
    EXPECT_EQ(first, 77);
    EXPECT_EQ(second, -5);
    // Saving what was read writes the same bytes; the previous file becomes the backup.
    ASSERT_TRUE(SaveColumns(loaded, m_dir.Path()));
    EXPECT_EQ(ReadFile(Path("columns.dat")), saved);
    EXPECT_EQ(ReadFile(Path("columns.bak")), saved);
    EXPECT_FALSE(CSafeFileWriter::FileExists(Path("columns211.dat")));
}

TEST_F(TreeFilesTest, EmptyTreesGiveHeaderOnlyFiles) {
    CColumnTree tree;
    ASSERT_TRUE(SaveColumns(tree, m_dir.Path()));
    EXPECT_EQ(ReadFile(Path("columns.dat")),
              std::string("\x02\0\0\0\x0C\0\0\0\0\0\0\0\0\0\0\0", 16));
    CColumnTree loaded;
    EXPECT_EQ(LoadColumns(loaded, m_dir.Path()).status, CTreeFileLoad::Loaded);
    EXPECT_TRUE(loaded.GetRoot().GetChildren().empty());

    CColumnGroup memories;
    ASSERT_TRUE(SaveMemories(memories, m_dir.Path()));
    EXPECT_EQ(ReadFile(Path("memories.dat")), std::string("\x02\0\0\0\x0C\0\0\0\0\0\0\0", 12));
}

TEST_F(TreeFilesTest, SaveThatFailsLeavesThePreviousFiles) {
    CColumnTree old;
    AddColumn<CTestRssColumn>(old.GetRoot(), 1, "Old", "http://old.example/", 1);
    ASSERT_TRUE(SaveColumns(old, m_dir.Path()));
    ASSERT_TRUE(SaveColumns(old, m_dir.Path()));
    const std::string before = ReadFile(Path("columns.dat"));
    const std::string backup = ReadFile(Path("columns.bak"));

    CColumnTree tree;
    Fill(tree);
    const struct {
        std::int64_t bytes;
        bool failClose;
    } faults[] = {{0, false}, {10, false}, {300, false}, {2000, false}, {-1, true}};
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.bytes);
        CSafeFileWriter::SimulateFaults(fault.bytes, fault.failClose);
        EXPECT_FALSE(SaveColumns(tree, m_dir.Path()));
        CColumnGroup memories;
        EXPECT_FALSE(SaveMemories(memories, m_dir.Path()));
        CSafeFileWriter::SimulateFaults(-1);
        EXPECT_EQ(ReadFile(Path("columns.dat")), before);
        EXPECT_EQ(ReadFile(Path("columns.bak")), backup);
        EXPECT_FALSE(CSafeFileWriter::FileExists(Path("columnstemp.dat")));
        EXPECT_FALSE(CSafeFileWriter::FileExists(Path("memories.dat")));
    }
    CColumnTree loaded;
    LoadColumns(loaded, m_dir.Path());
    EXPECT_EQ(Describe(loaded), Describe(old));
}

TEST_F(TreeFilesTest, MissingOrUnreadableFileLoadsTheBackupAndKeepsIt) {
    CColumnTree tree;
    Fill(tree);
    ASSERT_TRUE(SaveColumns(tree, m_dir.Path()));
    const std::string good = ReadFile(Path("columns.dat"));

    const std::string brokenFiles[] = {std::string(), std::string("\x02\0\0", 3),
                                       std::string("\xFF\xFF\xFF\xFF\0\0\0\0", 8),
                                       "garbage-garbage-garbage"};
    for (const std::string& broken : brokenFiles) {
        SCOPED_TRACE(broken.size());
        ASSERT_TRUE(CSafeFileWriter::RemoveFile(Path("columns.dat")));
        ASSERT_TRUE(WriteFile(Path("columns.bak"), good));
        if (!broken.empty()) {
            ASSERT_TRUE(WriteFile(Path("columns.dat"), broken));
        }
        CColumnTree loaded;
        EXPECT_EQ(LoadColumns(loaded, m_dir.Path()).status, CTreeFileLoad::LoadedBackup);
        EXPECT_EQ(Describe(loaded), Describe(tree));
        EXPECT_EQ(ReadFile(Path("columns.bak")), good);
        if (!broken.empty()) {
            EXPECT_EQ(ReadFile(Path("columns.damaged")), broken);
        }
        // The next save writes a new file and still keeps the last good copy.
        ASSERT_TRUE(SaveColumns(loaded, m_dir.Path()));
        EXPECT_EQ(ReadFile(Path("columns.bak")), good);
        EXPECT_EQ(ReadFile(Path("columns.dat")), good);
    }

    TempDir empty;
    CColumnTree none;
    EXPECT_EQ(LoadColumns(none, empty.Path()).status, CTreeFileLoad::Missing);
    EXPECT_EQ(none.GetRoot().GetChildren().size(), 0u);
}

TEST_F(TreeFilesTest, OlderVersionIsCopiedToANumberedBackupBeforeItIsRead) {
    CColumnTree tree;
    Fill(tree);
    ASSERT_TRUE(SaveColumns(tree, m_dir.Path()));
    // A version-211 file holds the same records for groups and these test columns.
    const std::string old = WithVersion(ReadFile(Path("columns.dat")), 11);
    ASSERT_TRUE(WriteFile(Path("columns.dat"), old));

    CColumnTree loaded;
    CTreeFileLoad result = LoadColumns(loaded, m_dir.Path());
    EXPECT_EQ(result.version, 211);
    EXPECT_FALSE(result.upgradeCopyFailed);
    EXPECT_EQ(ReadFile(Path("columns211.dat")), old);
    EXPECT_EQ(GetArchiveVersion(), 211);
    ASSERT_TRUE(SaveColumns(loaded, m_dir.Path()));
    EXPECT_EQ(ReadFile(Path("columns211.dat")), old);
    EXPECT_EQ(ReadFile(Path("columns.dat"))[4], 12);
}

TEST_F(TreeFilesTest, DamagedFileWithoutAWholeBackupKeepsWhatCameBeforeTheDamage) {
    CColumnTree tree;
    Fill(tree);
    ASSERT_TRUE(SaveColumns(tree, m_dir.Path()));
    std::string bytes = ReadFile(Path("columns.dat"));
    const std::string cut = bytes.substr(0, bytes.size() - 20);
    // No backup, or one damaged worse: the newer file gives what it can.
    const std::string backups[] = {std::string(), bytes.substr(0, 40)};
    for (const std::string& backup : backups) {
        SCOPED_TRACE(backup.size());
        ASSERT_TRUE(WriteFile(Path("columns.dat"), cut));
        CSafeFileWriter::RemoveFile(Path("columns.bak"));
        if (!backup.empty()) {
            ASSERT_TRUE(WriteFile(Path("columns.bak"), backup));
        }
        CColumnTree loaded;
        CTreeFileLoad result = LoadColumns(loaded, m_dir.Path());
        EXPECT_EQ(result.status, CTreeFileLoad::Loaded);
        EXPECT_TRUE(result.damaged);
        // The first top-level group with everything in it was whole.
        ASSERT_GE(loaded.GetRoot().GetChildren().size(), 1u);
        EXPECT_LT(loaded.GetRoot().GetChildren().size(), tree.GetRoot().GetChildren().size());
        EXPECT_EQ(Describe(*loaded.GetRoot().GetChildren()[0]),
                  Describe(*tree.GetRoot().GetChildren()[0]));
        EXPECT_EQ(ReadFile(Path("columns.damaged")), cut);
        ASSERT_TRUE(SaveColumns(loaded, m_dir.Path()));
        EXPECT_EQ(ReadFile(Path("columns.damaged")), cut);
        if (!backup.empty()) {
            EXPECT_EQ(ReadFile(Path("columns.bak")), backup);
        }
    }
}

TEST_F(TreeFilesTest, UnreadableFileWithoutABackupIsKeptThroughLaterSaves) {
    const struct {
        const char* file;
        bool memories;
    } cases[] = {{"columns.dat", false}, {"memories.dat", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        const std::string garbage = "garbage-garbage-garbage";
        ASSERT_TRUE(WriteFile(dir.File(c.file), garbage));
        const std::string damaged = dir.File(c.memories ? "memories.damaged" : "columns.damaged");
        CColumnTree tree;
        CColumnGroup memories;
        CTreeFileLoad result =
            c.memories ? LoadMemories(memories, dir.Path()) : LoadColumns(tree, dir.Path());
        EXPECT_EQ(result.status, CTreeFileLoad::Missing);
        for (int save = 0; save < 3; ++save) {
            ASSERT_TRUE(c.memories ? SaveMemories(memories, dir.Path())
                                   : SaveColumns(tree, dir.Path()));
            EXPECT_EQ(ReadFile(damaged), garbage);
        }
    }
}

namespace {

std::string PutInt(std::string bytes, std::size_t at, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// Damage that leaves a whole header: each makes the file yield less than it holds. countAt is
// where the root count stands (16 in "columns.dat", 8 in "memories.dat").
struct Damage {
    const char* name;
    std::string (*apply)(const std::string& bytes, std::size_t countAt);
};
const Damage kDamages[] = {
    {"first record's chunk header stands elsewhere",
     [](const std::string& b, std::size_t at) { return PutInt(b, at + 8, 12345); }},
    {"first record's chunk reaches past the file",
     [](const std::string& b, std::size_t at) { return PutInt(b, at + 12, 0x7FFFFF); }},
    {"count larger than the file holds",
     [](const std::string& b, std::size_t at) { return PutInt(b, at, 0xFFFFFF); }},
    {"cut after the count",
     [](const std::string& b, std::size_t at) { return b.substr(0, at + 4); }},
    {"header cut short", [](const std::string& b, std::size_t at) { return b.substr(0, at - 2); }},
    {"last record cut",
     [](const std::string& b, std::size_t) { return b.substr(0, b.size() - 9); }},
};

} // namespace

// A file damaged before its first record loaded as an empty tree, and the saves that followed
// rotated the whole backup away. Now the whole backup is loaded, and it stays on disk.
TEST_F(TreeFilesTest, DamagedFileLoadsTheWholeBackupAndKeepsItThroughSaves) {
    CColumnTree tree;
    Fill(tree);
    CColumnGroup memories;
    for (int i = 0; i < 3; ++i) {
        CColumnGroup* top = AddGroup(memories, 10 + i, "Memories " + std::to_string(i));
        top->SetViewMode(1); // as a load of "memories.dat" makes it
        AddGroup(*top, 20 + i, "Inner");
    }
    for (const bool ofMemories : {false, true}) {
        for (const Damage& damage : kDamages) {
            SCOPED_TRACE(std::string(ofMemories ? "memories: " : "columns: ") + damage.name);
            TempDir dir;
            const char* file = ofMemories ? "memories.dat" : "columns.dat";
            const char* bak = ofMemories ? "memories.bak" : "columns.bak";
            auto save = [&](CColumnTree& t, CColumnGroup& m) {
                return ofMemories ? SaveMemories(m, dir.Path()) : SaveColumns(t, dir.Path());
            };
            ASSERT_TRUE(save(tree, memories));
            ASSERT_TRUE(save(tree, memories));
            const std::string good = ReadFile(dir.File(bak));
            const std::string broken = damage.apply(good, ofMemories ? 8 : 16);
            ASSERT_NE(broken, good);
            ASSERT_TRUE(WriteFile(dir.File(file), broken));

            CColumnTree loadedTree;
            CColumnGroup loadedMemories;
            CTreeFileLoad result = ofMemories ? LoadMemories(loadedMemories, dir.Path())
                                              : LoadColumns(loadedTree, dir.Path());
            EXPECT_EQ(result.status, CTreeFileLoad::LoadedBackup);
            EXPECT_FALSE(result.damaged);
            if (ofMemories)
                EXPECT_EQ(Describe(loadedMemories), Describe(memories));
            else
                EXPECT_EQ(Describe(loadedTree), Describe(tree));
            EXPECT_EQ(ReadFile(dir.File(ofMemories ? "memories.damaged" : "columns.damaged")),
                      broken);
            for (int n = 0; n < 3; ++n) {
                ASSERT_TRUE(save(loadedTree, loadedMemories));
                EXPECT_EQ(ReadFile(dir.File(bak)), good) << "after save " << n + 1;
                EXPECT_EQ(ReadFile(dir.File(file)), good) << "after save " << n + 1;
            }
        }
    }
}

// When the damaged file cannot be moved aside it stays where it was; the next save replaces it
// instead of making it the backup, so the whole backup survives.
TEST_F(TreeFilesTest, DamagedFileThatCannotBeMovedAsideNeverBecomesTheBackup) {
    CColumnTree tree;
    Fill(tree);
    ASSERT_TRUE(SaveColumns(tree, m_dir.Path()));
    ASSERT_TRUE(SaveColumns(tree, m_dir.Path()));
    const std::string good = ReadFile(Path("columns.bak"));
    ASSERT_TRUE(WriteFile(Path("columns.dat"), good.substr(0, good.size() - 9)));
    // A folder in the way of "columns.damaged", with a file in it so it cannot be removed.
    namespace fs = std::filesystem;
    fs::create_directories(fs::u8path(Path("columns.damaged")));
    ASSERT_TRUE(WriteFile(Path("columns.damaged") + kPathSeparator + "x", "x"));

    CColumnTree loaded;
    EXPECT_EQ(LoadColumns(loaded, m_dir.Path()).status, CTreeFileLoad::LoadedBackup);
    EXPECT_EQ(Describe(loaded), Describe(tree));
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(SaveColumns(loaded, m_dir.Path()));
        EXPECT_EQ(ReadFile(Path("columns.bak")), good) << "after save " << n + 1;
    }
}

TEST_F(TreeFilesTest, UnknownTopLevelCodeIsSkipped) {
    // Header, count 2, a type code 4 with an empty chunk, then an empty group record.
    std::string bytes("\x02\0\0\0\x0C\0\0\0\0\0\0\0\0\0\0\0\x02\0\0\0", 20);
    auto put = [&bytes](std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(4);
    put(static_cast<std::int32_t>(bytes.size()));
    put(8);
    put(0);
    const std::int32_t at = static_cast<std::int32_t>(bytes.size());
    put(at);
    put(8 + 4 + 4 + 1 + 4);
    put(9);
    put(0);
    bytes += '\x01';
    put(0);
    ASSERT_TRUE(WriteFile(Path("columns.dat"), bytes));
    CColumnTree loaded;
    CTreeFileLoad result = LoadColumns(loaded, m_dir.Path());
    EXPECT_FALSE(result.damaged);
    ASSERT_EQ(loaded.GetRoot().GetChildren().size(), 1u);
    EXPECT_EQ(loaded.GetRoot().GetChildren()[0]->GetId(), 9);
}

TEST_F(TreeFilesTest, KindsThisBuildLacksAreWrittenBackUnchanged) {
    CColumnTree tree;
    Fill(tree);
    ASSERT_TRUE(SaveColumns(tree, m_dir.Path()));
    const std::string saved = ReadFile(Path("columns.dat"));

    // Without the RSS and web kinds, their records are kept as they were read.
    CTestRssColumn::Unregister();
    CTestWebColumn::Unregister();
    CColumnTree kept;
    ASSERT_EQ(LoadColumns(kept, m_dir.Path()).status, CTreeFileLoad::Loaded);
    EXPECT_EQ(kept.GetLastEntryId(), 7);
    EXPECT_EQ(kept.FindFreeEntryId(), 8);
    CTreeEntry* feedA = kept.GetRoot().FindById(2);
    ASSERT_NE(feedA, nullptr);
    EXPECT_TRUE(CUnbuiltEntry::IsUnbuilt(feedA));
    EXPECT_EQ(feedA->GetType(), ENTRY_RSS_COLUMN);
    EXPECT_EQ(feedA->GetOwnTitle(), "Feed A");
    EXPECT_FALSE(static_cast<CColumn*>(feedA)->IsUpdateDue(2000000000));
    ASSERT_TRUE(SaveColumns(kept, m_dir.Path()));
    EXPECT_EQ(ReadFile(Path("columns.dat")), saved);

    // Entries after them may change: the kept records stay where they were.
    AddGroup(kept.GetRoot(), 20, "A group written after them");
    ASSERT_TRUE(SaveColumns(kept, m_dir.Path()));
    const std::string grown = ReadFile(Path("columns.dat"));

    // Moved to another place in the file, or renamed (which moves what follows the title),
    // the kept bytes would stand where their nested chunk headers do not say: the save is
    // refused and the file keeps them as they were.
    const std::string backup = ReadFile(Path("columns.bak"));
    auto& children = const_cast<std::vector<CTreeEntry*>&>(kept.GetRoot().GetChildren());
    std::rotate(children.begin(), children.end() - 1, children.end());
    EXPECT_FALSE(SaveColumns(kept, m_dir.Path()));
    std::rotate(children.begin(), children.begin() + 1, children.end());
    feedA->SetTitle("Feed A renamed, a longer title than before");
    EXPECT_FALSE(SaveColumns(kept, m_dir.Path()));
    EXPECT_EQ(ReadFile(Path("columns.dat")), grown);
    EXPECT_EQ(ReadFile(Path("columns.bak")), backup);
    EXPECT_FALSE(CSafeFileWriter::FileExists(Path("columnstemp.dat")));

    CTestRssColumn::Register();
    CTestWebColumn::Register();
    CColumnTree back;
    CTreeFileLoad result = LoadColumns(back, m_dir.Path());
    EXPECT_FALSE(result.damaged);
    AddGroup(tree.GetRoot(), 20, "A group written after them");
    EXPECT_EQ(Describe(back), Describe(tree));
}

// The periodic save records the tree on the interface thread and a worker writes the file from
// the recording: the same bytes as the save at the close, also for records kept from kinds
// this build lacks, which are refused the same way once they would move.
TEST_F(TreeFilesTest, ARecordedSaveWritesWhatTheWholeSaveWrites) {
    auto recorded = [this](CColumnTree& tree) {
        const auto snapshot = TakeColumnsSnapshot(tree, m_dir.Path());
        return snapshot && WriteColumnsSnapshot(*snapshot, m_dir.Path());
    };
    CColumnTree tree;
    Fill(tree);
    ASSERT_TRUE(SaveColumns(tree, m_dir.Path()));
    const std::string whole = ReadFile(Path("columns.dat"));
    ASSERT_TRUE(recorded(tree));
    EXPECT_EQ(ReadFile(Path("columns.dat")), whole);
    EXPECT_EQ(ReadFile(Path("columns.bak")), whole);

    CTestRssColumn::Unregister();
    CTestWebColumn::Unregister();
    CColumnTree kept;
    ASSERT_EQ(LoadColumns(kept, m_dir.Path()).status, CTreeFileLoad::Loaded);
    ASSERT_TRUE(recorded(kept));
    EXPECT_EQ(ReadFile(Path("columns.dat")), whole);
    auto& children = const_cast<std::vector<CTreeEntry*>&>(kept.GetRoot().GetChildren());
    std::rotate(children.begin(), children.end() - 1, children.end());
    EXPECT_FALSE(recorded(kept));
    std::rotate(children.begin(), children.begin() + 1, children.end());
    EXPECT_EQ(ReadFile(Path("columns.dat")), whole);
    EXPECT_FALSE(CSafeFileWriter::FileExists(Path("columnstemp.dat")));
    CTestRssColumn::Register();
    CTestWebColumn::Register();
}

// Records of kinds this build lacks are kept from files of every version. Version 211 records
// read as current ones and are written back; older ones cannot go into a current file, so the
// file that holds them is not saved over (its numbered copy is made as well).
TEST_F(TreeFilesTest, OlderRecordsOfKindsThisBuildLacksAreKept) {
    CColumnTree tree;
    Fill(tree);
    ASSERT_TRUE(SaveColumns(tree, m_dir.Path()));
    const std::string current = ReadFile(Path("columns.dat"));
    CTestRssColumn::Unregister();
    CTestWebColumn::Unregister();
    for (int minor : {11, 5}) {
        SCOPED_TRACE(minor);
        TempDir dir;
        const std::string old = WithVersion(current, minor);
        ASSERT_TRUE(WriteFile(dir.File("columns.dat"), old));
        CColumnTree loaded;
        CTreeFileLoad result = LoadColumns(loaded, dir.Path());
        EXPECT_FALSE(result.damaged);
        EXPECT_EQ(ReadFile(dir.File("columns2" + std::string(minor < 10 ? "0" : "") +
                                    std::to_string(minor) + ".dat")),
                  old);
        std::vector<CTreeEntry*> columns;
        loaded.GetRoot().CollectColumns(columns);
        ASSERT_EQ(columns.size(), 4u);
        for (CTreeEntry* column : columns) {
            EXPECT_TRUE(CUnbuiltEntry::IsUnbuilt(column));
            EXPECT_EQ(static_cast<CUnbuiltEntry*>(column)->KeptVersion(), 200 + minor);
        }
        EXPECT_EQ(loaded.GetRoot().FindById(5)->GetOwnTitle(), "Page");
        for (int save = 0; save < 3; ++save) {
            if (minor == 11) {
                ASSERT_TRUE(SaveColumns(loaded, dir.Path()));
                EXPECT_EQ(ReadFile(dir.File("columns.dat")), current);
            } else {
                EXPECT_FALSE(SaveColumns(loaded, dir.Path()));
                EXPECT_EQ(ReadFile(dir.File("columns.dat")), old);
            }
        }
    }
    CTestRssColumn::Register();
    CTestWebColumn::Register();
}

TEST_F(TreeFilesTest, MemoriesRoundTripAndKeepFoldersThisBuildLacks) {
    // A stand-in folder kind with items, so the file holds folder records with nested chunks.
    using CTestFolder = CTreeTestColumn<ENTRY_MEMORY_FOLDER>;
    CTestFolder::Register();
    CColumnGroup memories;
    CColumnGroup* top = AddGroup(memories, 1, "Saved");
    AddColumn<CTestFolder>(*top, 2, "Folder", "", 2);
    AddColumn<CTestFolder>(memories, 3, "Top folder", "", 1);
    // Any other kind does not belong in this file and is passed over.
    AddColumn<CTestRssColumn>(memories, 4, "Not a memory", "http://x.example/", 1);
    ASSERT_TRUE(SaveMemories(memories, m_dir.Path()));
    const std::string saved = ReadFile(Path("memories.dat"));

    CColumnGroup loaded;
    CTreeFileLoad result = LoadMemories(loaded, m_dir.Path());
    EXPECT_EQ(result.status, CTreeFileLoad::Loaded);
    EXPECT_FALSE(result.damaged);
    ASSERT_EQ(loaded.GetChildren().size(), 2u);
    // Top-level groups of the memories tree list their items.
    EXPECT_EQ(loaded.GetChildren()[0]->GetViewMode(), 1);
    EXPECT_EQ(Describe(*loaded.GetChildren()[1]), Describe(*memories.GetChildren()[1]));

    // Without the folder kind the records are kept and written back as they were.
    CTestFolder::Unregister();
    CColumnGroup kept;
    LoadMemories(kept, m_dir.Path());
    ASSERT_EQ(kept.GetChildren().size(), 2u);
    EXPECT_TRUE(CUnbuiltEntry::IsUnbuilt(kept.GetChildren()[1]));
    ASSERT_TRUE(SaveMemories(kept, m_dir.Path()));
    CTestFolder::Register();
    CColumnGroup back;
    LoadMemories(back, m_dir.Path());
    ASSERT_EQ(back.GetChildren().size(), 2u);
    EXPECT_EQ(Describe(*back.GetChildren()[0]), Describe(*loaded.GetChildren()[0]));
    EXPECT_EQ(Describe(*back.GetChildren()[1]), Describe(*memories.GetChildren()[1]));
    CTestFolder::Unregister();

    // A missing file with its backup loads the backup.
    ASSERT_TRUE(CSafeFileWriter::RemoveFile(Path("memories.dat")));
    CColumnGroup fromBackup;
    EXPECT_EQ(LoadMemories(fromBackup, m_dir.Path()).status, CTreeFileLoad::LoadedBackup);
    EXPECT_EQ(fromBackup.GetChildren().size(), 2u);
}

// Memories folders are built in: their records are read from files of every version (through
// the item record's own rules) and written as current records.
TEST_F(TreeFilesTest, MemoriesFoldersOfEveryVersionAreKept) {
    CEntryFactory::Register(ENTRY_MEMORY_FOLDER, []() -> CTreeEntry* { return new CMemoryFolder; });
    CColumnGroup memories;
    CColumnGroup* top = AddGroup(memories, 1, "Saved");
    top->SetViewMode(1);
    auto* folder = new CMemoryFolder;
    folder->SetId(2);
    folder->SetTitle("Folder");
    CItemRef gone = Item("gone", 0);
    folder->AddItem(Item("one", 1));
    folder->AddItem(gone);
    gone->SetDeleted(true);
    top->AddChild(folder);
    EXPECT_EQ(folder->GetItemCount(), 1);
    EXPECT_EQ(folder->GetViewMode(), 1);
    ASSERT_TRUE(SaveMemories(memories, m_dir.Path()));
    // Deleted items are dropped when the folder is written.
    EXPECT_EQ(folder->GetItems().size(), 1u);
    CColumnGroup loaded;
    EXPECT_EQ(LoadMemories(loaded, m_dir.Path()).status, CTreeFileLoad::Loaded);
    EXPECT_EQ(Describe(loaded), Describe(memories));
    EXPECT_FALSE(CUnbuiltEntry::IsUnbuilt(loaded.FindById(2)));

    // A version-207 file: items without enclosures, a folder at the top level.
    CMemoryArchiveStream out;
    {
        CArchive ar(out, CArchive::Storing);
        for (std::int32_t v : {2, 7, 1, static_cast<int>(ENTRY_MEMORY_FOLDER)})
            ar.WriteInt(v);
        ar.BeginChunk();
        ar.WriteInt(9);
        ar.WriteString("Old folder");
        ar.WriteByte(1);
        ar.WriteInt(1);
        for (const char* text :
             {"Old item", "http://old.example/", "c", "r", "a", "g", "s", "<p>x</p>"})
            ar.WriteString(text);
        ar.WriteInt(1000000000); // received
        ar.WriteByte(0);         // unread
        ar.WriteString("x");     // summary
        ar.WriteByte(1);         // keep
        ar.WriteByte(0);         // deleted
        ar.WriteInt(999999999);  // published
        ar.WriteByte(1);         // flagged
        ar.WriteByte(0);
        ar.WriteByte(0);
        ar.EndChunk();
    }
    TempDir dir;
    ASSERT_TRUE(WriteFile(dir.File("memories.dat"), out.Bytes()));
    CColumnGroup old;
    CTreeFileLoad result = LoadMemories(old, dir.Path());
    EXPECT_EQ(result.version, 207);
    EXPECT_FALSE(result.damaged);
    ASSERT_EQ(old.GetChildren().size(), 1u);
    const std::string expected = "0 #-1 '' exp=1 view=2\n"
                                 " 6 #9 'Old folder' exp=1 view=1 folder\n"
                                 "  Old item|http://old.example/|<p>x</p>|x|c|r|a|s|g|"
                                 "1000000000|999999999|011000\n";
    EXPECT_EQ(Describe(old), expected);
    ASSERT_TRUE(SaveMemories(old, dir.Path()));
    EXPECT_EQ(ReadFile(dir.File("memories.dat"))[4], 12);
    CColumnGroup back;
    LoadMemories(back, dir.Path());
    EXPECT_EQ(Describe(back), expected);
}

namespace {

// A tree file whose root holds one chain of `depth` groups, each inside the one before,
// written without recursion (a recursive writer would overflow the stack as a reader did).
std::string NestedGroups(int depth, bool memories) {
    CMemoryArchiveStream out;
    CArchive ar(out, CArchive::Storing);
    ar.WriteInt(2);
    ar.WriteInt(12);
    if (!memories) {
        ar.WriteInt(0);
        ar.WriteInt(0);
    }
    ar.WriteInt(1);
    for (int level = 0; level < depth; ++level) {
        ar.WriteInt(ENTRY_GROUP);
        ar.BeginChunk();
        ar.WriteInt(level + 1);
        ar.WriteString("level");
        ar.WriteByte(1);
        ar.WriteInt(level + 1 < depth ? 1 : 0);
    }
    for (int level = 0; level < depth; ++level)
        ar.EndChunk();
    return out.Bytes();
}

int Depth(const CColumnGroup& group) {
    int depth = 0;
    const CColumnGroup* at = &group;
    while (!at->GetChildren().empty() && at->GetChildren()[0]->GetType() == ENTRY_GROUP) {
        at = static_cast<const CColumnGroup*>(at->GetChildren()[0]);
        ++depth;
    }
    return depth;
}

} // namespace

// 20,000 nested groups overflowed the stack while reading. Nesting far beyond any real tree
// is damage: the whole backup is loaded instead, or, without one, what came before the limit.
TEST_F(TreeFilesTest, DeeplyNestedGroupsAreDamageNotACrash) {
    for (const bool ofMemories : {false, true}) {
        SCOPED_TRACE(ofMemories ? "memories.dat" : "columns.dat");
        const char* file = ofMemories ? "memories.dat" : "columns.dat";
        const char* bak = ofMemories ? "memories.bak" : "columns.bak";
        auto load = [&](const std::string& folder, CColumnTree& tree, CColumnGroup& memories) {
            return ofMemories ? LoadMemories(memories, folder) : LoadColumns(tree, folder);
        };
        // A deep but sane tree reads whole.
        {
            TempDir dir;
            ASSERT_TRUE(WriteFile(dir.File(file), NestedGroups(200, ofMemories)));
            CColumnTree tree;
            CColumnGroup memories;
            CTreeFileLoad result = load(dir.Path(), tree, memories);
            EXPECT_EQ(result.status, CTreeFileLoad::Loaded);
            EXPECT_FALSE(result.damaged);
            EXPECT_EQ(Depth(ofMemories ? memories : tree.GetRoot()), 200);
        }
        // With a whole backup beside it.
        {
            TempDir dir;
            ASSERT_TRUE(WriteFile(dir.File(bak), NestedGroups(3, ofMemories)));
            ASSERT_TRUE(WriteFile(dir.File(file), NestedGroups(100000, ofMemories)));
            CColumnTree tree;
            CColumnGroup memories;
            CTreeFileLoad result = load(dir.Path(), tree, memories);
            EXPECT_EQ(result.status, CTreeFileLoad::LoadedBackup);
            EXPECT_EQ(Depth(ofMemories ? memories : tree.GetRoot()), 3);
            EXPECT_EQ(ReadFile(dir.File(bak)), NestedGroups(3, ofMemories));
        }
        // Alone: what stands before the limit, marked as damaged.
        {
            TempDir dir;
            ASSERT_TRUE(WriteFile(dir.File(file), NestedGroups(100000, ofMemories)));
            CColumnTree tree;
            CColumnGroup memories;
            CTreeFileLoad result = load(dir.Path(), tree, memories);
            EXPECT_TRUE(result.damaged);
            const int depth = Depth(ofMemories ? memories : tree.GetRoot());
            EXPECT_GT(depth, 500);
            EXPECT_LE(depth, CArchive::kMaxChunkDepth);
        }
    }
}

// A tree file that exists but cannot be read (held by another program, denied; here a folder
// stands under the name, which opens but refuses every read) was taken for a first run, and
// the saves that followed wrote the empty tree over both copies.
TEST_F(TreeFilesTest, UnreadableTreeFilesAreNoFirstRunAndAreNeverSavedOver) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        bool memories;
        bool blockMain; // else the main file is missing and the backup is blocked
    } cases[] = {{"columns.dat held", false, true},
                 {"columns.bak held, no columns.dat", false, false},
                 {"memories.dat held", true, true},
                 {"memories.bak held, no memories.dat", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string main = dir.File(c.memories ? "memories.dat" : "columns.dat");
        const std::string bak = dir.File(c.memories ? "memories.bak" : "columns.bak");
        CColumnTree tree;
        Fill(tree);
        CColumnGroup memories;
        AddGroup(memories, 1, "Kept")->SetViewMode(1); // as a load of "memories.dat" makes it
        auto save = [&](CColumnTree& t, CColumnGroup& m) {
            return c.memories ? SaveMemories(m, dir.Path()) : SaveColumns(t, dir.Path());
        };
        auto load = [&](CColumnTree& t, CColumnGroup& m) {
            return c.memories ? LoadMemories(m, dir.Path()) : LoadColumns(t, dir.Path());
        };
        ASSERT_TRUE(save(tree, memories));
        ASSERT_TRUE(save(tree, memories));
        const std::string good = ReadFile(main);

        // The held file is moved away and a folder (with a file in it) takes its name.
        const std::string held = c.blockMain ? main : bak;
        const std::string away = dir.File("away");
        ASSERT_TRUE(CSafeFileWriter::MoveFile(held, away));
        if (!c.blockMain) {
            ASSERT_TRUE(CSafeFileWriter::RemoveFile(main));
        }
        fs::create_directories(fs::u8path(held));
        ASSERT_TRUE(WriteFile(held + kPathSeparator + "x", "x"));

        CColumnTree loadedTree;
        CColumnGroup loadedMemories;
        CTreeFileLoad result = load(loadedTree, loadedMemories);
        EXPECT_EQ(result.status, CTreeFileLoad::Unreadable);
        EXPECT_TRUE(loadedTree.GetRoot().GetChildren().empty());
        EXPECT_TRUE(loadedMemories.GetChildren().empty());
        EXPECT_EQ(c.memories ? MemoriesSaveHeld(dir.Path()) : ColumnsSaveHeld(dir.Path()), true);
        EXPECT_EQ(c.memories ? ColumnsSaveHeld(dir.Path()) : MemoriesSaveHeld(dir.Path()), false);
        // Every save is refused and touches nothing.
        for (int n = 0; n < 2; ++n) {
            EXPECT_FALSE(save(loadedTree, loadedMemories));
            if (c.blockMain) {
                EXPECT_TRUE(fs::is_directory(fs::u8path(main)));
                EXPECT_EQ(ReadFile(bak), good);
            } else {
                EXPECT_FALSE(CSafeFileWriter::FileExists(main));
                EXPECT_TRUE(fs::is_directory(fs::u8path(bak)));
            }
        }
        EXPECT_FALSE(fs::exists(fs::u8path(dir.File(c.memories ? "memories.damaged"
                                                                 : "columns.damaged"))));

        // Once the file can be read again, a retry loads it and saving works again.
        fs::remove_all(fs::u8path(held));
        ASSERT_TRUE(CSafeFileWriter::MoveFile(away, held));
        if (!c.blockMain) {
            ASSERT_TRUE(WriteFile(main, good));
        }
        CColumnTree retriedTree;
        CColumnGroup retriedMemories;
        EXPECT_EQ(load(retriedTree, retriedMemories).status, CTreeFileLoad::Loaded);
        if (c.memories)
            EXPECT_EQ(Describe(retriedMemories), Describe(memories));
        else
            EXPECT_EQ(Describe(retriedTree), Describe(tree));
        EXPECT_TRUE(save(retriedTree, retriedMemories));
        EXPECT_EQ(ReadFile(main), good);
    }
}

// The save removed the backup before it moved the file onto that name; a failed move left no
// backup. Stopped at each step of the replace, the files always hold the old file or the new
// one under the name the loader reads, and a whole backup.
TEST_F(TreeFilesTest, SaveStoppedAtAnyStepKeepsAWholeCopy) {
    CColumnTree first;
    AddColumn<CTestRssColumn>(first.GetRoot(), 1, "First", "http://first.example/", 1);
    CColumnTree second;
    AddColumn<CTestRssColumn>(second.GetRoot(), 1, "Second", "http://second.example/", 2);
    CColumnTree third;
    Fill(third);
    for (int steps = 0; steps < 6; ++steps) {
        SCOPED_TRACE(steps);
        TempDir dir;
        ASSERT_TRUE(SaveColumns(first, dir.Path()));
        ASSERT_TRUE(SaveColumns(second, dir.Path()));
        const std::string older = ReadFile(dir.File("columns.bak"));
        const std::string old = ReadFile(dir.File("columns.dat"));

        SimulateReplaceFault(steps);
        const bool saved = SaveColumns(third, dir.Path());
        SimulateReplaceFault(-1);
        const std::string now = ReadFile(dir.File("columns.dat"));
        const std::string backup = ReadFile(dir.File("columns.bak"));
        EXPECT_FALSE(CSafeFileWriter::FileExists(dir.File("columnstemp.dat")));
        CColumnTree loaded;
        EXPECT_EQ(LoadColumns(loaded, dir.Path()).status, CTreeFileLoad::Loaded);
        if (saved) {
            EXPECT_EQ(Describe(loaded), Describe(third));
            EXPECT_EQ(backup, old);
        } else {
            // A failed save leaves the file as it was and a whole backup.
            EXPECT_EQ(now, old);
            EXPECT_TRUE(backup == older || backup == old);
            EXPECT_EQ(Describe(loaded), Describe(second));
        }
        if (steps >= 3) {
            EXPECT_TRUE(saved);
        }
    }
}
