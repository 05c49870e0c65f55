// The archive's framing and primitives, and how it stands up to damaged files: every truncated
// or structurally damaged archive must end in CArchiveExeption, never a crash or a hang.
#include "foundation/Archive.h"
#include "foundation/FileArchiveStream.h"
#include "foundation/MemoryArchiveStream.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Encodes v as four little-endian bytes through an unsigned cast, so negative values come out
// two's-complement: 12 gives 0C 00 00 00 and -1 gives four FF bytes.
std::string Le32(std::int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff);
    return s;
}

// A small archive with nesting, strings and a counted list; the reader below reads all of it
// strictly (as record readers do), so structural damage must surface.
void WriteSample(CArchive& ar) {
    ar.BeginChunk();
    ar.WriteInt(42);
    ar.WriteString("outer title");
    ar.WriteByte(1);
    ar.WriteInt(3);
    for (int i = 0; i < 3; ++i) {
        ar.BeginChunk();
        ar.WriteString("child " + std::to_string(i));
        ar.WriteInt(i * 1000);
        ar.BeginChunk();
        ar.WriteString("grandchild");
        ar.EndChunk();
        ar.EndChunk();
    }
    ar.WriteString("tail");
    ar.EndChunk();
}

// Mirrors WriteSample call for call; any read that runs into damaged framing throws
// CArchiveExeption out of this function.
std::string ReadSample(CArchive& ar) {
    std::string out;
    ar.BeginChunk();
    // One read per statement: the order of operands of + is unspecified.
    out += std::to_string(ar.ReadInt()) + "|";
    out += ar.ReadString() + "|";
    out += std::to_string(ar.ReadByte()) + "|";
    // Accepts at most 100 entries and requires 8 bytes of chunk left per entry, so a damaged count
    // throws before the loop runs.
    int count = ar.ReadCount(100, 8);
    for (int i = 0; i < count; ++i) {
        ar.BeginChunk();
        out += ar.ReadString() + ",";
        out += std::to_string(ar.ReadInt()) + ",";
        ar.BeginChunk();
        out += ar.ReadString() + ";";
        ar.EndChunk();
        ar.EndChunk();
    }
    out += ar.ReadString();
    ar.EndChunk();
    return out;
}

// Both round-trip tests compare two calls of this, so the same writes must always produce the same
// bytes.
std::string SampleBytes() {
    CMemoryArchiveStream stream;
    CArchive ar(stream, CArchive::Storing);
    WriteSample(ar);
    EXPECT_FALSE(ar.HasWriteError());
    return stream.Bytes();
}

std::string Load(const std::string& bytes) {
    CMemoryArchiveStream stream(bytes);
    CArchive ar(stream, CArchive::Loading);
    return ReadSample(ar);
}

// Gives the code of the CArchiveExeption that Load raised, or -1 when loading finished without
// one; any other exception type is not caught here.
int LoadError(const std::string& bytes) {
    try {
        Load(bytes);
    } catch (const CArchiveExeption& e) {
        return e.GetCode();
    }
    return -1;
}

} // namespace

TEST(Archive, ChunkWithOneIntLayout) {
    CMemoryArchiveStream stream;
    // Three bytes written before the archive exists make the chunk's recorded start 3 instead of
    // 0.
    stream.Write("abc", 3); // the chunk does not start at 0: its header says where it is
    CArchive ar(stream, CArchive::Storing);
    ar.BeginChunk();
    ar.WriteInt(7);
    ar.EndChunk();
    // The header is the chunk's start offset followed by its total size including the 8 header
    // bytes: 8 + 4 for the int gives 12.
    EXPECT_EQ(stream.Bytes(), "abc" + Le32(3) + Le32(12) + Le32(7));
}

TEST(Archive, EmptyStringIsFourZeroBytes) {
    CMemoryArchiveStream stream;
    CArchive ar(stream, CArchive::Storing);
    ar.WriteString("");
    // An empty string is only its length prefix of 0, with no text bytes after it.
    EXPECT_EQ(stream.Bytes(), std::string(4, '\0'));
}

TEST(Archive, ReadsPastChunkEndYieldDefaultsAndEndChunkSkips) {
    CMemoryArchiveStream out;
    {
        CArchive ar(out, CArchive::Storing);
        ar.BeginChunk();
        ar.WriteInt(5);
        ar.EndChunk();
        ar.BeginChunk();
        ar.WriteInt(1);
        ar.BeginChunk();
        ar.WriteInt(2);
        ar.WriteString("skipped");
        ar.EndChunk();
        ar.WriteInt(3);
        ar.EndChunk();
    }
    CMemoryArchiveStream in(out.Bytes());
    CArchive ar(in, CArchive::Loading);
    ar.BeginChunk();
    EXPECT_EQ(ar.ReadInt(), 5);
    // The first chunk holds only the int 5, so this read lies past the chunk's end and returns the
    // caller's default instead of throwing.
    EXPECT_EQ(ar.ReadInt(-9), -9);
    EXPECT_EQ(ar.ReadString(), "");
    EXPECT_EQ(ar.ReadByte(4), 4);
    std::string kept = "kept";
    // String leaves its argument untouched when the chunk has no more data.
    ar.String(kept);
    EXPECT_EQ(kept, "kept");
    ar.EndChunk();
    // EndChunk moves to the chunk's end, 8 header bytes + 4 int bytes = 12.
    EXPECT_EQ(in.Tell(), 12);

    ar.BeginChunk();
    EXPECT_EQ(ar.ReadInt(), 1);
    ar.BeginChunk();
    EXPECT_EQ(ar.ReadInt(), 2); // the string is left unread
    // Closing the inner chunk skips its unread string, so the next read in the outer chunk gets 3.
    ar.EndChunk();
    EXPECT_EQ(ar.ReadInt(), 3);
    EXPECT_EQ(ar.ReadInt(77), 77);
    ar.EndChunk();
    EXPECT_EQ(ar.ChunkDepth(), 0);
    // With both chunks closed, the stream sits at the end of the data.
    EXPECT_EQ(in.Tell(), static_cast<std::int64_t>(out.Bytes().size()));
    // Outside every chunk a missing value is the caller's default too (an empty tree file).
    EXPECT_EQ(ar.ReadInt(0), 0);
}

TEST(Archive, StringLengthLimits) {
    struct Case {
        std::int32_t length;
        bool ok;
    } cases[] = {{0, true},       {1, true},   {640000, true},
                 {640001, false}, {-1, false}, {INT32_MIN, false}};
    for (const Case& c : cases) {
        // Valid cases carry exactly length text bytes; invalid ones carry 16 filler bytes, so for
        // them the length, not a short buffer, is what must be rejected.
        std::string body = Le32(c.length) + std::string(c.ok ? c.length : 16, 'x');
        // A single chunk at offset 0 whose size is the 8 header bytes plus the body.
        std::string bytes = Le32(0) + Le32(static_cast<std::int32_t>(8 + body.size())) + body;
        CMemoryArchiveStream in(bytes);
        CArchive ar(in, CArchive::Loading);
        ar.BeginChunk();
        if (c.ok) {
            EXPECT_EQ(ar.ReadString().size(), static_cast<std::size_t>(c.length));
        } else {
            try {
                ar.ReadString();
                ADD_FAILURE() << "length " << c.length << " accepted";
            } catch (const CArchiveExeption& e) {
                EXPECT_EQ(e.GetCode(), CArchiveExeption::BadString) << c.length;
            }
        }
    }
}

TEST(Archive, StringLongerThanItsChunkIsDamage) {
    std::string body = Le32(100) + "short";
    // The 200 trailing bytes would satisfy the 100-byte length from the stream, but they lie
    // outside the chunk, so the read must still fail.
    std::string bytes =
        Le32(0) + Le32(static_cast<std::int32_t>(8 + body.size())) + body + std::string(200, 'y');
    CMemoryArchiveStream in(bytes);
    CArchive ar(in, CArchive::Loading);
    ar.BeginChunk();
    EXPECT_THROW(ar.ReadString(), CArchiveExeption);
}

TEST(Archive, CountsAreBoundedByTheChunk) {
    std::string body = Le32(3) + std::string(24, 'z');
    std::string bytes = Le32(0) + Le32(static_cast<std::int32_t>(8 + body.size())) + body;
    {
        CMemoryArchiveStream in(bytes);
        CArchive ar(in, CArchive::Loading);
        ar.BeginChunk();
        // After the count, 24 bytes remain: 3 × 8 = 24 fits, while 3 × 9 = 27 and 3 × 100 = 300 in
        // the loop below do not.
        EXPECT_EQ(ar.ReadCount(10, 8), 3); // 3 records of 8 bytes fit exactly
    }
    for (std::int32_t minBytes : {9, 100}) {
        CMemoryArchiveStream in(bytes);
        CArchive ar(in, CArchive::Loading);
        ar.BeginChunk();
        EXPECT_THROW(ar.ReadCount(10, minBytes), CArchiveExeption);
    }
    {
        CMemoryArchiveStream in(bytes);
        CArchive ar(in, CArchive::Loading);
        ar.BeginChunk();
        // A count of 3 exceeds the maximum of 2, which fails even with no per-entry byte minimum.
        EXPECT_THROW(ar.ReadCount(2, 0), CArchiveExeption);
    }
}

TEST(Archive, SampleRoundTripsAndIsByteStable) {
    std::string bytes = SampleBytes();
    EXPECT_EQ(bytes, SampleBytes());
    EXPECT_EQ(Load(bytes), "42|outer title|1|child 0,0,grandchild;child 1,1000,grandchild;"
                           "child 2,2000,grandchild;tail");
    // The first header and the start of the first nested chunk, as the format fixes them.
    EXPECT_EQ(bytes.substr(0, 8), Le32(0) + Le32(static_cast<std::int32_t>(bytes.size())));
    // The layout is 8 header bytes, int 42 at 8, title length at 12, 11 title bytes at 16 to 26,
    // the byte at 27, count at 28, so the first child header starts at 32 and records 32.
    EXPECT_EQ(bytes.substr(32, 4), Le32(32));
}

TEST(Archive, EveryTruncationRaises) {
    // Every prefix, including the empty one, must end in a non-negative error code rather than a
    // completed load.
    std::string bytes = SampleBytes();
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_GE(LoadError(bytes.substr(0, n)), 0) << "truncated to " << n;
}

TEST(Archive, StructuralDamageRaisesWithACode) {
    std::string good = SampleBytes();
    struct Case {
        const char* what;
        std::size_t at;
        std::int32_t value;
        int code;
    } cases[] = {
        {"outer offset", 0, 1, CArchiveExeption::BadChunk},
        {"outer size below a header", 4, 7, CArchiveExeption::BadChunk},
        {"outer size zero", 4, 0, CArchiveExeption::BadChunk},
        {"outer size negative", 4, -8, CArchiveExeption::BadChunk},
        {"outer size past the file", 4, static_cast<std::int32_t>(good.size() + 1),
         CArchiveExeption::ChunkOutside},
        {"title length negative", 12, -5, CArchiveExeption::BadString},
        {"title length huge", 12, 0x7fffffff, CArchiveExeption::BadString},
        {"title length past chunk", 12, 600000, CArchiveExeption::BadString},
        {"count past the chunk", 28, 90, CArchiveExeption::BadCount},
        {"count negative", 28, -1, CArchiveExeption::BadCount},
        {"child offset", 32, 33, CArchiveExeption::BadChunk},
        {"child size past parent", 36, 1000, CArchiveExeption::ChunkOutside},
        {"child size below a header", 36, 4, CArchiveExeption::BadChunk},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        // Overwrites one 4-byte field in place, leaving the rest of the sample intact.
        bytes.replace(c.at, 4, Le32(c.value));
        EXPECT_EQ(LoadError(bytes), c.code) << c.what;
    }
}

TEST(Archive, EveryBitFlipEitherLoadsOrRaises) {
    // Each byte gets 8 single-bit flips, so good.size() * 8 loads run in total.
    std::string good = SampleBytes();
    int raised = 0;
    for (std::size_t i = 0; i < good.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string bytes = good;
            bytes[i] = static_cast<char>(bytes[i] ^ (1 << bit));
            // A flip that still loads, such as one inside string text, does not count here, and
            // neither outcome may crash or hang.
            if (LoadError(bytes) >= 0)
                ++raised;
        }
    }
    // Flips inside text bytes are not damage the framing can see; everything else is.
    EXPECT_GT(raised, static_cast<int>(good.size()) * 2);
}

namespace {
// Accepts a fixed number of bytes, then fails every write.
class FailingStream : public CMemoryArchiveStream {
public:
    explicit FailingStream(std::size_t budget) : m_budget(budget) {}
    bool Write(const void* buffer, std::size_t n) override {
        // A write larger than the remaining budget is refused whole and does not use up the
        // budget.
        if (n > m_budget)
            return false;
        m_budget -= n;
        return CMemoryArchiveStream::Write(buffer, n);
    }

private:
    std::size_t m_budget;
};
} // namespace

TEST(Archive, WriteErrorIsSticky) {
    // The string below needs 4 + 17 = 21 bytes, more than the whole 20-byte budget, so its write
    // must fail.
    FailingStream stream(20);
    CArchive ar(stream, CArchive::Storing);
    ar.BeginChunk();
    ar.WriteInt(1);
    EXPECT_FALSE(ar.HasWriteError());
    ar.WriteString("this does not fit");
    EXPECT_TRUE(ar.HasWriteError());
    ar.EndChunk();
    // The error flag stays set through later writes, even ones small enough that the stream could
    // still accept them.
    ar.WriteByte(1);
    EXPECT_TRUE(ar.HasWriteError());
}

TEST(Archive, FileStreamRoundTrip) {
    TestSupport::TempDir dir;
    std::string path = dir.File("sample.dat");
    {
        CFileArchiveStream file;
        ASSERT_TRUE(file.OpenForWriting(path));
        CArchive ar(file, CArchive::Storing);
        WriteSample(ar);
        EXPECT_FALSE(ar.HasWriteError());
        EXPECT_TRUE(file.Close());
    }
    // The bytes on disk must equal the memory-stream output of the same writes.
    EXPECT_EQ(TestSupport::ReadFile(path), SampleBytes());
    CFileArchiveStream file;
    ASSERT_TRUE(file.OpenForReading(path));
    CArchive ar(file, CArchive::Loading);
    EXPECT_EQ(ReadSample(ar), Load(SampleBytes()));
    // Opening a file that does not exist reports failure rather than throwing.
    EXPECT_FALSE(file.OpenForReading(dir.File("missing.dat")));
}

// A file larger than the stream's block, with chunks that close after their header has left
// the block: the bytes on disk are those written to memory, and they read back the same.
TEST(Archive, FileStreamBlocksKeepTheBytes) {
    // Each group holds 700 records of 600 to 1299 letters plus one string of the maximum length,
    // so the output spans several blocks.
    auto write = [](CArchive& ar) {
        ar.BeginChunk();
        for (int group = 0; group < 3; ++group) {
            ar.BeginChunk();
            for (int i = 0; i < 700; ++i) {
                ar.BeginChunk();
                ar.WriteInt(i);
                ar.WriteString(std::string(static_cast<std::size_t>(600 + i % 900), 'a' + i % 26));
                ar.WriteByte(static_cast<std::uint8_t>(i));
                ar.EndChunk();
            }
            // A string longer than what is left of a block.
            ar.WriteString(std::string(CArchive::kMaxStringLength, 'z'));
            ar.EndChunk();
        }
        ar.EndChunk();
    };
    CMemoryArchiveStream memory;
    {
        CArchive ar(memory, CArchive::Storing);
        write(ar);
    }
    // Guards the premise: the test only exercises block handling if the data exceeds two blocks.
    ASSERT_GT(memory.Bytes().size(), 2 * CFileArchiveStream::kBlockSize);
    TestSupport::TempDir dir;
    const std::string path = dir.File("big.dat");
    {
        CFileArchiveStream file;
        ASSERT_TRUE(file.OpenForWriting(path));
        CArchive ar(file, CArchive::Storing);
        write(ar);
        EXPECT_FALSE(ar.HasWriteError());
        EXPECT_TRUE(file.Close());
    }
    ASSERT_EQ(TestSupport::ReadFile(path), memory.Bytes());

    CFileArchiveStream file;
    ASSERT_TRUE(file.OpenForReading(path));
    CArchive ar(file, CArchive::Loading);
    ar.BeginChunk();
    for (int group = 0; group < 3; ++group) {
        ar.BeginChunk();
        for (int i = 0; i < 700; ++i) {
            ar.BeginChunk();
            // A default of -1 makes a missing int fail the assertion instead of matching i = 0.
            ASSERT_EQ(ar.ReadInt(-1), i);
            // Every other record is skipped by its chunk, as an older reader would.
            if (i % 2 == 0) {
                ASSERT_EQ(ar.ReadString(),
                          std::string(static_cast<std::size_t>(600 + i % 900), 'a' + i % 26));
                ASSERT_EQ(ar.ReadByte(), static_cast<std::uint8_t>(i));
            }
            ar.EndChunk();
        }
        EXPECT_EQ(ar.ReadString().size(), static_cast<std::size_t>(CArchive::kMaxStringLength));
        ar.EndChunk();
    }
    ar.EndChunk();
    // After the outer chunk closes, nothing of the file may be left.
    EXPECT_EQ(ar.Remaining(), 0);
    EXPECT_FALSE(file.HasReadError());
}

TEST(Archive, VersionIsProcessWide) {
    EXPECT_EQ(ARCHIVE_VERSION_CURRENT, 212);
    // The version is process-wide state, so it is restored below to keep other tests' archives
    // unaffected.
    int before = GetArchiveVersion();
    SetArchiveVersion(199);
    EXPECT_EQ(GetArchiveVersion(), 199);
    SetArchiveVersion(before);
}
