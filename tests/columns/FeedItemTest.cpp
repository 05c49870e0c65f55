// The item record: copying, its archive record in the current and older layouts, and what a
// damaged record does.
#include "columns/FeedItem.h"
#include "foundation/Archive.h"
#include "foundation/MemoryArchiveStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <thread>

namespace {

// Fills a fresh item with text holding markup, ampersands and quotes, distinct received and
// published times, the flag and reserved values, and two enclosures, the second with a zero length
// and an empty type, so a round trip has something to lose in each part of the record.
CItemRef FullItem() {
    CItemRef item = MakeItem();
    item->SetTitle("Kernel <b>5.0</b> & friends");
    item->SetLink("http://example.com/a?x=1&y=2");
    item->SetSummary("summary text");
    item->SetComments("http://example.com/c?id=1&p=2");
    item->SetReply("http://example.com/r");
    item->SetAuthor("Ann \"A\" Author");
    item->SetSubject("news");
    item->SetGuid("guid-1");
    item->SetDescription("<p>content & more</p>");
    item->SetReceived(1000000000);
    item->SetPublished(999999000);
    item->SetFlagged(true);
    item->SetReserved(3, 4);
    item->SetUnread(false);
    item->SetKeep(true);
    item->SetDeleted(false);
    item->AddEnclosure(CEnclosure("http://example.com/a.mp3", 12345, "audio/mpeg"));
    item->AddEnclosure(CEnclosure("http://example.com/b.ogg?a&b", 0, ""));
    return item;
}

// The item record inside one chunk, as its owners keep it.
std::string Store(CFeedItem& item) {
    CMemoryArchiveStream stream;
    CArchive ar(stream, CArchive::Storing);
    // The chunk wraps the record the same way Chunk below does by hand, so Load reads both what
    // Store writes and records built byte by byte.
    ar.BeginChunk();
    item.Serialize(ar);
    ar.EndChunk();
    return stream.Bytes();
}

// Reads one chunk under the given layout version. The version is process-wide, so it is set only
// for the read and put back on both the normal and the throwing path; otherwise a failed load
// would leave later tests reading another layout.
CItemRef Load(const std::string& bytes, int version) {
    int before = GetArchiveVersion();
    SetArchiveVersion(version);
    CMemoryArchiveStream stream(bytes);
    CArchive ar(stream, CArchive::Loading);
    CItemRef item = MakeItem();
    try {
        ar.BeginChunk();
        item->Serialize(ar);
        ar.EndChunk();
    } catch (...) {
        // Restored before rethrowing so that EXPECT_THROW in the caller still sees the archive's
        // exception.
        SetArchiveVersion(before);
        throw;
    }
    SetArchiveVersion(before);
    return item;
}

// Little-endian, four bytes. The value is shifted as unsigned so negatives work: -1 gives ff ff ff
// ff, and 0x01020304 gives 04 03 02 01.
std::string Le32(std::int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff);
    return s;
}

// Length-prefixed text: Str("t") is 01 00 00 00 followed by 't', five bytes in all.
std::string Str(const std::string& s) {
    return Le32(static_cast<std::int32_t>(s.size())) + s;
}

// A zero word, then the total size counting these eight header bytes. For Str("t") + Str("l") the
// body is 10 bytes and the size word is 18.
std::string Chunk(const std::string& body) {
    return Le32(0) + Le32(static_cast<std::int32_t>(8 + body.size())) + body;
}

} // namespace

TEST(FeedItem, RecordRoundTripsExceptNew) {
    CItemRef item = FullItem();
    std::string bytes = Store(*item);
    // Storing the same item twice gives the same bytes.
    EXPECT_EQ(bytes, Store(*item));
    CItemRef back = Load(bytes, 212);
    EXPECT_FALSE(back->IsNew());
    // The new mark does not survive the record, since the loaded item is not new, so the source is
    // cleared before comparing.
    item->SetNew(false);
    EXPECT_TRUE(back->SameValues(*item));
    EXPECT_EQ(back->GetEnclosures().size(), 2u);
}

TEST(FeedItem, EmptyItemRoundTrips) {
    CItemRef item = MakeItem();
    item->SetNew(false);
    EXPECT_TRUE(Load(Store(*item), 212)->SameValues(*item));
}

// The two clock readings bracket the construction, so received must come from the clock at that
// moment.
TEST(FeedItem, NewItemIsReceivedAndPublishedNow) {
    // Seconds since 1970 in UTC, whatever clock the item reads them from.
    const auto before = static_cast<std::int64_t>(std::time(nullptr));
    CItemRef item = MakeItem();
    const auto after = static_cast<std::int64_t>(std::time(nullptr));
    EXPECT_GE(item->GetReceived(), before);
    EXPECT_LE(item->GetReceived(), after);
    EXPECT_EQ(item->GetPublished(), item->GetReceived());
}

TEST(FeedItem, ShortRecordKeepsConstructorDefaults) {
    // Title and link only: everything after them is missing from the chunk.
    CItemRef item = Load(Chunk(Str("t") + Str("l")), 212);
    EXPECT_EQ(item->GetTitle(), "t");
    EXPECT_EQ(item->GetLink(), "l");
    EXPECT_TRUE(item->IsUnread());
    EXPECT_FALSE(item->IsNew());
    EXPECT_GT(item->GetReceived(), 1600000000);
    EXPECT_GT(item->GetPublished(), 1600000000);
}

TEST(FeedItem, Version199RecordWithoutDateGetsTheCurrentTime) {
    // 199: title, link, date text, comments, author, guid, subject, content, received,
    // unread, summary, keep, deleted.
    std::string body = Str("t") + Str("l") + Str("") + Str("c") + Str("a") + Str("g") + Str("s") +
                       Str("x") + Le32(0) + std::string(1, '\1') + Str("sum") +
                       std::string(1, '\0') + std::string(1, '\0');
    // Under 199 an empty date text and a received value of zero leave both times at the
    // constructor's current time. Reply, which that layout lacks, stays empty.
    CItemRef item = Load(Chunk(body), 199);
    EXPECT_EQ(item->GetComments(), "c");
    EXPECT_EQ(item->GetReply(), "");
    EXPECT_EQ(item->GetSubject(), "s");
    EXPECT_EQ(item->GetContent(), "x");
    EXPECT_EQ(item->GetSummary(), "sum");
    EXPECT_GT(item->GetReceived(), 1600000000);
    EXPECT_EQ(item->GetReceived(), item->GetPublished());
}

TEST(FeedItem, Version199RecordTakesItsDateText) {
    std::string body = Str("t") + Str("l") + Str("Sat, 07 Aug 2004 10:20:30 GMT") + Str("") +
                       Str("") + Str("") + Str("") + Str("") + Le32(5);
    CItemRef item = Load(Chunk(body), 199);
    // The record stores 5 as received, yet both times equal the parsed date text, so the text wins
    // over the stored number. Fields after received are absent and keep their defaults.
    EXPECT_EQ(item->GetPublished(), 1091874030);
    EXPECT_EQ(item->GetReceived(), 1091874030);
}

TEST(FeedItem, CloneIsNotFlagged) {
    CItemRef item = FullItem();
    CItemRef copy = item->Clone();
    EXPECT_NE(copy.Get(), item.Get());
    // Clone gives a new object without the flag and reserved values. Restoring them on the copy
    // and then comparing shows that the other values were copied.
    EXPECT_FALSE(copy->IsFlagged());
    EXPECT_EQ(copy->GetReservedA(), 0);
    copy->SetFlagged(true);
    copy->SetReserved(3, 4);
    EXPECT_TRUE(copy->SameValues(*item));
}

TEST(FeedItem, CopyFromTakesEmptyFieldsToo) {
    // Copied both ways between an item with every field and an empty one: the destination
    // ends with the source's values, the empty ones included.
    struct Case {
        CItemRef from;
        CItemRef to;
    } cases[] = {{MakeItem(), FullItem()}, {FullItem(), MakeItem()}};
    for (Case& c : cases) {
        // Flag and reserved values are set on the destination first, so the comparison does not
        // depend on whether CopyFrom carries them.
        c.to->SetFlagged(c.from->IsFlagged());
        c.to->SetReserved(c.from->GetReservedA(), c.from->GetReservedB());
        c.to->CopyFrom(*c.from);
        EXPECT_TRUE(c.to->SameValues(*c.from));
        EXPECT_EQ(c.to->GetComments(), c.from->GetComments());
        EXPECT_EQ(c.to->GetEnclosures().size(), c.from->GetEnclosures().size());
    }
}

TEST(FeedItem, EnclosureCountOfZeroWritesNoChunk) {
    CItemRef item = MakeItem();
    std::string bytes = Store(*item);
    // An empty item's record ends in a zero enclosure count, with no enclosure chunk after it.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), Le32(0));
}

TEST(FeedItem, DamagedEnclosureCountRaises) {
    CItemRef item = FullItem();
    std::string good = Store(*item);
    // The record ends with two enclosure chunks; the count sits right before the first.
    std::string tail;
    {
        CMemoryArchiveStream s;
        CArchive ar(s, CArchive::Storing);
        for (CEnclosure e : item->GetEnclosures())
            e.Serialize(ar);
        tail = s.Bytes();
    }
    // The enclosures serialized alone equal the record's tail, so the count word is the four bytes
    // before that offset.
    std::size_t firstChunk = good.size() - tail.size();
    // A count above the two chunks present, a large one, the largest int and a negative one must
    // each make the load throw; the streamed value names the case that did not.
    for (std::int32_t bad : {3, 1000, 0x7fffffff, -1}) {
        std::string bytes = good;
        bytes.replace(firstChunk - 4, 4, Le32(bad));
        EXPECT_THROW(Load(bytes, 212), CArchiveExeption) << bad;
    }
}

TEST(ItemRef, CountsAreSharedAndAtomic) {
    CItemRef a = MakeItem();
    CItemRef b = a;
    EXPECT_EQ(a.UseCount(), 2);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Each thread's lambda holds its own copy of a, and 40000 copy-and-reset pairs run at
        // once. After the joins the count is back to 2 only if every increment met a matching
        // decrement.
        threads.emplace_back([a] {
            for (int i = 0; i < 10000; ++i) {
                CItemRef local = a;
                local.Reset();
            }
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(a.UseCount(), 2);
    b.Reset();
    EXPECT_EQ(a.UseCount(), 1);
}
