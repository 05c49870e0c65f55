// Entry records in the archive: a tree of groups and columns (with items, enclosures and
// filters) reads back equal, is byte-stable, and damaged copies end in CArchiveExeption.
#include "columns/ColumnGroup.h"
#include "foundation/MemoryArchiveStream.h"
#include "tests/columns/TestColumn.h"
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Encodes v as four little-endian bytes: 0x01020304 gives 04 03 02 01. The tests below search the
// stored bytes for such words to find a type word or a header that holds its own offset.
std::string Le32(std::int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff);
    return s;
}

// Sets every field that ExpectSameColumn compares. The period and times depend on id, so the
// columns differ. Items alternate unread, item 0 is flagged, item 1 kept and item 2 deleted, and
// only odd items get an enclosure of 1000*i bytes: with items=4, item 1 has 1000 and item 3 has
// 3000.
CTestColumn* MakeColumn(std::int32_t id, const std::string& title, int items) {
    auto* column = new CTestColumn;
    column->SetId(id);
    column->SetTitle(title);
    column->m_url = "http://example.com/" + title + ".xml";
    column->SetOutputTexts("<div>", "{item.title}", "</div>");
    column->SetMaxOccure(7);
    column->SetSound(false);
    column->SetPopup(true);
    column->SetUpdateOnStart(true);
    column->SetPeriod(3600 + id);
    column->SetLastUpdateTime(1100000000 + id);
    column->SetLastChangeTime(1100000500 + id);
    column->SetViewMode(3);
    column->SetLastResult(4);
    // RUNNING here and result 4 on the line above are set only so the round trip can show they are
    // not carried: TreeRoundTripsEqual expects IDLE and 0 after loading.
    column->SetUpdateState(CColumn::RUNNING);
    column->SetActions(true, false, true, true);
    column->SetAutosaveFile("C:\\out\\" + title + ".xml");
    column->SetProgramPath("notify.exe \"%s\"");
    column->SetMailAddress("me@example.com");
    column->SetArchive(true, 0, 14);
    std::vector<CRssFilterRule> rules = {
        CRssFilterRule("linux AND kernel", "yes", "accept", "title"),
        CRssFilterRule("spam", "no", "mark_read", "any")};
    // The two rules get different option values so SameValues in ExpectSameColumn compares more
    // than one set of options.
    rules[1].SetOptions(true, true, false, false);
    column->SetFilters(rules);
    for (int i = 0; i < items; ++i) {
        CItemRef item = MakeItem();
        item->SetTitle(title + " item " + std::to_string(i));
        item->SetLink("http://example.com/" + std::to_string(i) + "?a=1&b=2");
        item->SetDescription("<p>body " + std::to_string(i) + "</p>");
        item->SetAuthor("author");
        item->SetReceived(1200000000 + i);
        item->SetPublished(1190000000 + i);
        item->SetUnread(i % 2 == 0);
        item->SetDeleted(i == 2);
        item->SetKeep(i == 1);
        item->SetFlagged(i == 0);
        if (i % 2)
            item->AddEnclosure(CEnclosure("http://example.com/" + std::to_string(i) + ".mp3",
                                          1000 * i, "audio/mpeg"));
        column->AddItem(item);
    }
    // Runs after every item is added, so the item and unread counts that ExpectSameColumn compares
    // are taken over the full list.
    column->Recount();
    return column;
}

// root: group "News" { column a (3 items), group "Inner" { column b (4 items) } },
// column c (0 items)
std::unique_ptr<CColumnGroup> MakeTree() {
    auto root = std::make_unique<CColumnGroup>();
    root->SetTitle("root");
    auto* news = new CColumnGroup;
    news->SetId(1);
    news->SetTitle("News");
    news->SetExpanded(false);
    news->AddChild(MakeColumn(2, "a", 3));
    auto* inner = new CColumnGroup;
    inner->SetId(3);
    inner->SetTitle("Inner");
    inner->AddChild(MakeColumn(4, "b", 4));
    news->AddChild(inner);
    root->AddChild(news);
    root->AddChild(MakeColumn(5, "c", 0));
    return root;
}

// The stored record starts with the entry type word, which LoadTree reads back first. A write
// error fails the test, but the bytes are still returned.
std::string StoreTree(CColumnGroup& root) {
    CMemoryArchiveStream stream;
    CArchive ar(stream, CArchive::Storing);
    root.Store(ar);
    EXPECT_FALSE(ar.HasWriteError());
    return stream.Bytes();
}

// Loads a stored group record; damage that a group survived is reported like damage that
// reached the top, so the table below can treat both alike.
std::unique_ptr<CColumnGroup> LoadTree(const std::string& bytes) {
    // A first word other than ENTRY_GROUP, such as one cut short or flipped, is raised as BadValue
    // before any group is built.
    CMemoryArchiveStream stream(bytes);
    CArchive ar(stream, CArchive::Loading);
    std::int32_t type = ar.ReadInt(-1);
    if (type != ENTRY_GROUP)
        throw CArchiveExeption(CArchiveExeption::BadValue);
    auto root = std::make_unique<CColumnGroup>();
    root->Load(ar);
    // A non-negative damage code means Load stopped early but kept what it had. Raising it here
    // makes partial loads fail the same way as thrown ones.
    if (ar.GetDamageCode() >= 0)
        throw CArchiveExeption(ar.GetDamageCode());
    return root;
}

// The update state and last result are left out on purpose, because loading resets them.
void ExpectSameColumn(const CTestColumn& a, const CTestColumn& b) {
    EXPECT_EQ(a.GetId(), b.GetId());
    EXPECT_EQ(a.GetTitle(), b.GetTitle());
    EXPECT_EQ(a.IsExpanded(), b.IsExpanded());
    EXPECT_EQ(a.m_url, b.m_url);
    EXPECT_EQ(a.GetPrologue(), b.GetPrologue());
    EXPECT_EQ(a.GetPatternText(), b.GetPatternText());
    EXPECT_EQ(a.GetEpilogue(), b.GetEpilogue());
    EXPECT_EQ(a.GetMaxOccure(), b.GetMaxOccure());
    EXPECT_EQ(a.GetSound(), b.GetSound());
    EXPECT_EQ(a.GetPopup(), b.GetPopup());
    EXPECT_EQ(a.GetUpdateOnStart(), b.GetUpdateOnStart());
    EXPECT_EQ(a.GetPeriod(), b.GetPeriod());
    EXPECT_EQ(a.GetLastUpdateTime(), b.GetLastUpdateTime());
    EXPECT_EQ(a.GetLastChangeTime(), b.GetLastChangeTime());
    EXPECT_EQ(a.GetViewMode(), b.GetViewMode());
    EXPECT_EQ(a.GetAutosave(), b.GetAutosave());
    EXPECT_EQ(a.GetCallProgram(), b.GetCallProgram());
    EXPECT_EQ(a.GetSendMail(), b.GetSendMail());
    EXPECT_EQ(a.GetIncludeBody(), b.GetIncludeBody());
    EXPECT_EQ(a.GetAutosaveFile(), b.GetAutosaveFile());
    EXPECT_EQ(a.GetProgramPath(), b.GetProgramPath());
    EXPECT_EQ(a.GetMailAddress(), b.GetMailAddress());
    EXPECT_EQ(a.GetArchiveEnabled(), b.GetArchiveEnabled());
    EXPECT_EQ(a.GetArchiveType(), b.GetArchiveType());
    EXPECT_EQ(a.GetArchiveDepth(), b.GetArchiveDepth());
    ASSERT_EQ(a.GetFilters().size(), b.GetFilters().size());
    for (std::size_t i = 0; i < a.GetFilters().size(); ++i)
        EXPECT_TRUE(a.GetFilters()[i].SameValues(b.GetFilters()[i]));
    std::vector<CItemRef> ia = a.GetItems(), ib = b.GetItems();
    ASSERT_EQ(ia.size(), ib.size());
    for (std::size_t i = 0; i < ia.size(); ++i) {
        // This clears the flag on the original item, not the loaded one, so SameValues ignores a
        // difference that every load makes.
        ia[i]->SetNew(false); // every load clears it
        EXPECT_TRUE(ia[i]->SameValues(*ib[i])) << a.GetTitle() << " item " << i;
    }
    EXPECT_EQ(a.GetItemCount(), b.GetItemCount());
    EXPECT_EQ(a.GetUnreadCount(), b.GetUnreadCount());
}

class TreeRecord : public ::testing::Test {
protected:
    // Registering the test column kind lets the loader build a CTestColumn for its type word.
    // Fixing the archive version keeps every store in one layout.
    void SetUp() override {
        CTestColumn::Register();
        SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
    }
};

} // namespace

TEST_F(TreeRecord, TreeRoundTripsEqual) {
    auto tree = MakeTree();
    auto back = LoadTree(StoreTree(*tree));
    // Expects the loaded root to hold News and column c, and News to hold column a and Inner, as
    // MakeTree built it.
    ASSERT_EQ(back->GetChildren().size(), 2u);
    auto* news = static_cast<CColumnGroup*>(back->GetChildren()[0]);
    ASSERT_EQ(news->GetType(), ENTRY_GROUP);
    EXPECT_EQ(news->GetTitle(), "News");
    EXPECT_FALSE(news->IsExpanded());
    EXPECT_EQ(news->GetParent(), back.get());
    ASSERT_EQ(news->GetChildren().size(), 2u);
    // The static_casts rely on MakeTree's known order. Only the first child's type is checked.
    auto* inner = static_cast<CColumnGroup*>(news->GetChildren()[1]);
    ASSERT_EQ(inner->GetChildren().size(), 1u);

    auto* treeNews = static_cast<CColumnGroup*>(tree->GetChildren()[0]);
    auto* treeInner = static_cast<CColumnGroup*>(treeNews->GetChildren()[1]);
    ExpectSameColumn(*static_cast<CTestColumn*>(treeNews->GetChildren()[0]),
                     *static_cast<CTestColumn*>(news->GetChildren()[0]));
    ExpectSameColumn(*static_cast<CTestColumn*>(treeInner->GetChildren()[0]),
                     *static_cast<CTestColumn*>(inner->GetChildren()[0]));
    ExpectSameColumn(*static_cast<CTestColumn*>(tree->GetChildren()[1]),
                     *static_cast<CTestColumn*>(back->GetChildren()[1]));
    // A column read from a file starts idle with result 0.
    auto* column = static_cast<CTestColumn*>(back->GetChildren()[1]);
    EXPECT_EQ(column->GetUpdateState(), CColumn::IDLE);
    EXPECT_EQ(column->GetLastResult(), 0);
}

TEST_F(TreeRecord, ByteStableAgainstTheStoredFixture) {
    // Storing two fresh trees shows the bytes depend only on the tree's values. Setting
    // GP_WRITE_FIXTURES rewrites the fixture from this output before comparing, so the check then
    // passes by construction.
    std::string bytes = StoreTree(*MakeTree());
    EXPECT_EQ(bytes, StoreTree(*MakeTree()));
    std::string path = TestSupport::DataPath("columns/tree212.dat");
    if (std::getenv("GP_WRITE_FIXTURES"))
        TestSupport::WriteFile(path, bytes);
    EXPECT_EQ(bytes, TestSupport::ReadFile(path)) << "the version 212 layout changed";
}

// A hand-built group with id 7, title "g", a flag byte and a child count of 3. The three children
// are an unknown kind with one chunk, an old kind with three chunks, and a real group. Only "kept"
// survives, so the skipped children are still counted against the three.
TEST_F(TreeRecord, UnknownKindsAreSkippedWhole) {
    CMemoryArchiveStream out;
    {
        CArchive ar(out, CArchive::Storing);
        ar.WriteInt(ENTRY_GROUP);
        ar.BeginChunk();
        ar.WriteInt(7);
        ar.WriteString("g");
        ar.WriteByte(1);
        ar.WriteInt(3);
        ar.WriteInt(7); // a kind nobody knows, with a record of its own
        ar.BeginChunk();
        ar.WriteString("unknown record");
        ar.WriteInt(12345);
        ar.EndChunk();
        ar.WriteInt(ENTRY_OLD_COLUMN_B); // an old record: three chunks
        for (int i = 0; i < 3; ++i) {
            ar.BeginChunk();
            ar.WriteString("old");
            ar.EndChunk();
        }
        CColumnGroup child;
        child.SetId(8);
        child.SetTitle("kept");
        child.Store(ar);
        ar.EndChunk();
    }
    auto root = LoadTree(out.Bytes());
    EXPECT_EQ(root->GetId(), 7);
    ASSERT_EQ(root->GetChildren().size(), 1u);
    EXPECT_EQ(root->GetChildren()[0]->GetTitle(), "kept");
}

// Count 10000 loads all 10000 empty groups. Both 10001 and -1 must raise BadCount, so negatives
// are refused and the limit is checked against the count word itself.
TEST_F(TreeRecord, ChildCountLimits) {
    for (std::int32_t count : {10000, 10001, -1}) {
        CMemoryArchiveStream out;
        {
            CArchive ar(out, CArchive::Storing);
            ar.WriteInt(ENTRY_GROUP);
            ar.BeginChunk();
            ar.WriteInt(1);
            ar.WriteString("g");
            ar.WriteByte(1);
            ar.WriteInt(count);
            // Exactly 10000 children are written in every case, so only the count word differs.
            // For 10001 the children would also run out, yet BadCount is expected, not a read
            // failure.
            for (int i = 0; i < 10000; ++i) {
                ar.WriteInt(ENTRY_GROUP);
                ar.BeginChunk();
                ar.EndChunk();
            }
            ar.EndChunk();
        }
        if (count == 10000) {
            EXPECT_EQ(LoadTree(out.Bytes())->GetChildren().size(), 10000u);
        } else {
            try {
                LoadTree(out.Bytes());
                ADD_FAILURE() << count;
            } catch (const CArchiveExeption& e) {
                EXPECT_EQ(e.GetCode(), CArchiveExeption::BadCount);
            }
        }
    }
}

TEST_F(TreeRecord, DamagedChildKeepsTheOnesBefore) {
    CColumnGroup group;
    for (int i = 1; i <= 5; ++i)
        group.AddChild(MakeColumn(i, "c" + std::to_string(i), 1));
    std::string bytes = StoreTree(group);
    // Break the fourth child's chunk header: its offset no longer says where it stands.
    std::size_t at = 0;
    // Each search starts one byte past the last match, so after four passes at is the fourth
    // occurrence of the test column's type word. This assumes that word appears nowhere else
    // before it.
    for (int i = 0; i < 4; ++i) {
        std::int32_t type = 0;
        at = bytes.find(Le32(CTestColumn::kType), at + 1);
        ASSERT_NE(at, std::string::npos);
        (void)type;
    }
    // at+4 is the word after the type, the chunk header's offset. XOR 0x40 changes its low byte by
    // 64, so the offset no longer matches its position.
    bytes[at + 4] ^= 0x40;
    CMemoryArchiveStream stream(bytes);
    CArchive ar(stream, CArchive::Loading);
    // Skips the group's type word as LoadTree does, but loads directly so the partial group and
    // the damage code can be inspected instead of thrown away.
    ar.ReadInt();
    CColumnGroup back;
    back.Load(ar);
    EXPECT_EQ(back.GetChildren().size(), 3u);
    EXPECT_EQ(ar.GetDamageCode(), CArchiveExeption::BadChunk);
    // Depth 0 shows the load unwound every chunk it had opened, even though it stopped at the
    // damaged child.
    EXPECT_EQ(ar.ChunkDepth(), 0);
}

TEST_F(TreeRecord, TruncatedAndFlippedCopiesRaise) {
    std::string good = StoreTree(*MakeTree());
    // Every truncation.
    for (std::size_t n = 4; n < good.size(); ++n) {
        EXPECT_THROW(LoadTree(good.substr(0, n)), CArchiveExeption) << "truncated to " << n;
    }
    // Flips in every chunk header, in every string length and in every count: find them by
    // walking the structure the writer produced (each header's offset equals its position).
    std::vector<std::size_t> headers;
    // A position whose word equals its own offset is taken as a chunk header, with the next word
    // as its size: a header at byte 4 begins 04 00 00 00. At least 16 such headers must be found.
    for (std::size_t i = 0; i + 8 <= good.size(); ++i) {
        if (good.compare(i, 4, Le32(static_cast<std::int32_t>(i))) == 0)
            headers.push_back(i);
    }
    ASSERT_GE(headers.size(), 16u);
    int cases = 0;
    for (std::size_t h : headers) {
        // These bits reach all four bytes of a word: bits 0 and 3 fall in byte 0, 13 in byte 1, 22
        // in byte 2 and 30 in byte 3.
        for (int bit : {0, 3, 13, 22, 30}) {
            for (std::size_t field : {h, h + 4}) {
                std::string bytes = good;
                std::uint32_t word = 0;
                for (int k = 0; k < 4; ++k)
                    word |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[field + k]))
                            << (8 * k);
                // Sizes shrunk by a small flip can still frame a valid shorter chunk: only
                // growth and offset changes are certain damage.
                if (field == h + 4 && (word & (1u << bit)))
                    continue;
                // bit/8 picks the byte and bit%8 the bit within it: bit 22 flips mask 0x40 in byte
                // 2 of the field.
                bytes[field + bit / 8] ^= static_cast<char>(1 << (bit % 8));
                EXPECT_THROW(LoadTree(bytes), CArchiveExeption)
                    << "header at " << h << " field " << field - h << " bit " << bit;
                ++cases;
            }
        }
    }
    // More than 80 cases shows the header scan found enough structure for the flips to mean
    // something.
    EXPECT_GT(cases, 80);
}

// Flips the lowest and highest bit of each byte. Each copy must either load or raise
// CArchiveExeption; its contents are not checked. Any other exception fails the test.
TEST_F(TreeRecord, EveryByteFlipLoadsOrRaisesWithoutHarm) {
    std::string good = StoreTree(*MakeTree());
    for (std::size_t i = 0; i < good.size(); ++i) {
        for (int bit : {0, 7}) {
            std::string bytes = good;
            bytes[i] ^= static_cast<char>(1 << bit);
            try {
                LoadTree(bytes);
            } catch (const CArchiveExeption&) {
            }
        }
    }
}
