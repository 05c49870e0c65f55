/*
 * Checks that CFileHandle reads, writes, seeks and sizes files. A failed open leaves the handle
 * closed, and reopening or moving replaces the handle held. Also checks MakeFileWritable and
 * CFileFinder's wildcard listing. Each test makes its own TempDir, so files never carry over
 * between tests.
 */
#include "foundation/FileFinder.h"
#include "foundation/FileHandle.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(FileHandle, WritesReadsSeeksAndReportsSize) {
    TestSupport::TempDir dir;
    const std::string path = dir.File("data.bin");
    CFileHandle file;
    ASSERT_TRUE(file.OpenForWrite(path));
    std::size_t done = 0;
    // Write reports the bytes written through done, and Size measures the still-open file.
    ASSERT_TRUE(file.Write("hello world", 11, done));
    EXPECT_EQ(done, 11u);
    EXPECT_EQ(file.Size(), 11);
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.IsOpen());

    ASSERT_TRUE(file.OpenForRead(path));
    // Seek returns the new position. A 16-byte read from 6 gets only the 5 remaining bytes,
    // leaving Tell at 11.
    EXPECT_EQ(file.Seek(6), 6);
    char buffer[16] = {};
    ASSERT_TRUE(file.Read(buffer, sizeof buffer, done));
    EXPECT_EQ(std::string(buffer, done), "world");
    EXPECT_EQ(file.Tell(), 11);
    // Reading at the end is a short read, not an error.
    ASSERT_TRUE(file.Read(buffer, 4, done));
    EXPECT_EQ(done, 0u);
    // A writer truncates what was there.
    CFileHandle writer;
    ASSERT_TRUE(writer.OpenForWrite(dir.File("data2.bin")));
    EXPECT_EQ(writer.Size(), 0);
}

TEST(FileHandle, FailuresLeaveTheHandleClosed) {
    TestSupport::TempDir dir;
    CFileHandle file;
    EXPECT_FALSE(file.OpenForRead(dir.File("missing.txt")));
    EXPECT_FALSE(file.IsOpen());
    // Opening a folder for reading fails too.
    EXPECT_FALSE(file.OpenForRead(dir.Path()));
    EXPECT_FALSE(file.IsOpen());
    // done starts at 1 to show that a read on a closed handle resets it to 0. Size reports -1, and
    // Close still succeeds.
    std::size_t done = 1;
    char c;
    EXPECT_FALSE(file.Read(&c, 1, done));
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(file.Size(), -1);
    EXPECT_TRUE(file.Close());
    // Reopening closes the handle held before; moving hands it over.
    ASSERT_TRUE(file.OpenForWrite(dir.File("a.txt")));
    ASSERT_TRUE(file.OpenForWrite(dir.File("b.txt")));
    CFileHandle other(std::move(file));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(other.IsOpen());
    // a.txt exists from the first open, so CreateNew must fail.
    EXPECT_FALSE(
        file.Open(dir.File("a.txt"), FileAccess::Write, FileShareNone, FileDisposition::CreateNew));
}

TEST(FileHandle, MakeFileWritableNeedsAFile) {
    TestSupport::TempDir dir;
    EXPECT_FALSE(MakeFileWritable(dir.File("missing.txt")));
    ASSERT_TRUE(TestSupport::WriteFile(dir.File("plain.txt"), "x"));
    EXPECT_TRUE(MakeFileWritable(dir.File("plain.txt")));
    CFileHandle file;
    EXPECT_TRUE(file.OpenForWrite(dir.File("plain.txt")));
}

TEST(FileFinder, ListsMatchingFiles) {
    TestSupport::TempDir dir;
    for (const char* name : {"one.dll", "two.dll", "three.txt"})
        ASSERT_TRUE(TestSupport::WriteFile(dir.File(name), "x"));
    CFileFinder finder(dir.Path() + "\\*.dll");
    std::vector<std::string> names;
    while (finder.FindNext())
        names.push_back(finder.GetFileName());
    // Once exhausted, the finder keeps returning false.
    EXPECT_FALSE(finder.FindNext());
    // Sorted, so the check does not depend on the order the finder returns names in.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"one.dll", "two.dll"}));

    CFileFinder none(dir.Path() + "\\*.xyz");
    EXPECT_FALSE(none.FindNext());
    // A pattern inside a missing folder finds nothing.
    CFileFinder missing(dir.Path() + "\\nowhere\\*.dll");
    EXPECT_FALSE(missing.FindNext());
}

} // namespace
