// The gzip file: writing and reading back, the modes, damaged and cut files, and the cap
// that stops a small file from unpacking into more memory than the process has.
#include "foundation/GZipFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
// Writes content to path as gzip and returns the raw file bytes, so a test can inspect or damage
// them. The EXPECTs record a failure without stopping, so whatever was written is still returned.
std::string Pack(const std::string& path, const std::string& content) {
    CGZipFile file;
    EXPECT_TRUE(file.Open(path, CGZipFile::ModeWrite));
    EXPECT_TRUE(file.WriteString(content));
    EXPECT_TRUE(file.Close());
    return TestSupport::ReadFile(path);
}
} // namespace

TEST(GZipFile, WritesAndReadsBack) {
    TestSupport::TempDir dir;
    const std::string path = dir.File("abc.gz");
    const std::string packed = Pack(path, "abc");
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x1F); // a real gzip header
    EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0x8B);

    CGZipFile file;
    ASSERT_TRUE(file.Open(path, CGZipFile::ModeRead));
    EXPECT_EQ(file.GetMode(), CGZipFile::ModeRead);
    // GetPlainSize is expected to equal the size of the file on disk.
    EXPECT_EQ(file.GetPlainSize(), static_cast<std::int64_t>(packed.size()));
    std::string text;
    ASSERT_TRUE(file.ReadAllText(text));
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(text.c_str()[3], '\0');
    EXPECT_TRUE(file.Close());
    // Closing an already closed file returns false.
    EXPECT_FALSE(file.Close());
}

TEST(GZipFile, LargerContentWithLevelAndStrategy) {
    TestSupport::TempDir dir;
    const std::string path = dir.File("big.gz");
    std::string content;
    // Multiplying by 7919 varies every line, and the loop runs until the content passes 300000
    // bytes.
    for (int i = 0; content.size() < 300000; ++i)
        content += "<item>" + std::to_string(i * 7919) + "</item>\n";
    {
        CGZipFile file;
        // Level and strategy are set before Open.
        file.SetLevel(9);
        file.SetStrategy(1);
        ASSERT_TRUE(file.Open(path, CGZipFile::ModeWrite));
        ASSERT_TRUE(file.Write(content.data(), content.size()));
    } // the destructor closes and flushes
    CGZipFile file;
    ASSERT_TRUE(file.Open(path, CGZipFile::ModeRead));
    std::string back;
    ASSERT_TRUE(file.ReadAll(back));
    EXPECT_EQ(back, content);
}

TEST(GZipFile, ModesGuardEachOther) {
    TestSupport::TempDir dir;
    CGZipFile file;
    EXPECT_FALSE(file.Open(dir.File("missing.gz"), CGZipFile::ModeRead));
    EXPECT_EQ(file.GetMode(), CGZipFile::ModeClosed);
    EXPECT_FALSE(file.IsOpen());

    ASSERT_TRUE(file.Open(dir.File("w.gz"), CGZipFile::ModeWrite));
    char buffer[4];
    // In write mode a read gets 0 bytes.
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0);
    EXPECT_FALSE(file.Open(dir.File("other.gz"), CGZipFile::ModeWrite)); // keeps the first
    EXPECT_EQ(file.GetMode(), CGZipFile::ModeWrite);
    EXPECT_TRUE(file.WriteString("x"));
    EXPECT_TRUE(file.Close());

    ASSERT_TRUE(file.Open(dir.File("w.gz"), CGZipFile::ModeRead));
    // In read mode both Write and ApplyParams fail.
    EXPECT_FALSE(file.Write("y", 1));
    EXPECT_FALSE(file.ApplyParams());
}

TEST(GZipFile, DamagedAndCutFilesFail) {
    TestSupport::TempDir dir;
    std::string content(100000, 'q');
    for (std::size_t i = 0; i < content.size(); i += 7)
        content[i] = static_cast<char>('a' + i % 26);
    const std::string packed = Pack(dir.File("good.gz"), content);

    // Three damaged copies: the first half only, one byte XORed with 0x55 in the middle, and one
    // bit flipped six bytes from the end. That last bit lies inside the CRC field, since the gzip
    // trailer ends with a four-byte CRC followed by a four-byte size.
    std::string cut = packed.substr(0, packed.size() / 2);
    std::string flipped = packed;
    flipped[packed.size() / 2] ^= 0x55;
    std::string badCrc = packed;
    badCrc[packed.size() - 6] ^= 0x01;
    // Every copy must fail with ErrorCorrupt and leave out empty, so no partial data reaches the
    // caller.
    for (const auto& damaged : {cut, flipped, badCrc}) {
        ASSERT_TRUE(TestSupport::WriteFile(dir.File("bad.gz"), damaged));
        CGZipFile file;
        ASSERT_TRUE(file.Open(dir.File("bad.gz"), CGZipFile::ModeRead));
        std::string out;
        EXPECT_FALSE(file.ReadAll(out));
        EXPECT_EQ(file.GetError(), CGZipFile::ErrorCorrupt);
        EXPECT_TRUE(out.empty());
    }
}

TEST(GZipFile, EmptyContentReadsAsNothing) {
    TestSupport::TempDir dir;
    Pack(dir.File("empty.gz"), "");
    CGZipFile file;
    ASSERT_TRUE(file.Open(dir.File("empty.gz"), CGZipFile::ModeRead));
    // out starts non-empty to show that ReadAll clears it. Empty content returns false yet reports
    // ErrorNone, which tells it apart from damage.
    std::string out = "stale";
    EXPECT_FALSE(file.ReadAll(out));
    EXPECT_EQ(file.GetError(), CGZipFile::ErrorNone);
    EXPECT_TRUE(out.empty());
}

TEST(GZipFile, BombStopsAtTheReadLimit) {
    TestSupport::TempDir dir;
    const std::string path = dir.File("bomb.gz");
    {
        // 48 MB of zeros pack into about 50 KB.
        CGZipFile file;
        file.SetLevel(9);
        ASSERT_TRUE(file.Open(path, CGZipFile::ModeWrite));
        // 48 writes of 1 MiB make 50331648 bytes.
        const std::string zeros(1024 * 1024, '\0');
        for (int i = 0; i < 48; ++i)
            ASSERT_TRUE(file.WriteString(zeros));
    }
    EXPECT_LT(TestSupport::ReadFile(path).size(), 200000u);

    CGZipFile file;
    ASSERT_TRUE(file.Open(path, CGZipFile::ModeRead));
    std::string out;
    // The default limit is below 48 MiB, so ReadAll stops with ErrorTooLarge and leaves out empty.
    EXPECT_FALSE(file.ReadAll(out)); // default limit
    EXPECT_EQ(file.GetError(), CGZipFile::ErrorTooLarge);
    EXPECT_TRUE(out.empty());
    file.Close();

    // Reopening starts the read again from the beginning, and the 64 MiB limit leaves room for all
    // 48 MiB.
    ASSERT_TRUE(file.Open(path, CGZipFile::ModeRead));
    file.SetReadLimit(64 * 1024 * 1024);
    ASSERT_TRUE(file.ReadAll(out));
    EXPECT_EQ(out.size(), 48u * 1024 * 1024);
}
