// Saving over read-only files and files held open elsewhere: Windows renames a read-only file
// but refuses to delete one, so a read-only file that became the backup must not make every
// later save fail; a file held open stops the save before either copy changes.
#include "columns/SafeFileWriter.h"
#include "foundation/FileHandle.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>
// The writer's own helpers share names with these macros.
#undef CopyFile
#undef MoveFile
#include <sys/stat.h>

using TestSupport::ReadFile;
using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {

bool Save(const TempDir& dir, const std::string& text) {
    CSafeFileWriter writer(dir.File("columns.dat"), dir.File("columnstemp.dat"),
                           dir.File("columns.bak"));
    return writer.Open() && writer.WriteText(text) && writer.Commit();
}

void MakeReadOnly(const std::string& path) {
    ASSERT_EQ(_chmod(path.c_str(), _S_IREAD), 0);
}

TEST(SafeFileWriterWin, ReadOnlyFilesDoNotStopLaterSaves) {
    TempDir dir;
    ASSERT_TRUE(WriteFile(dir.File("columns.dat"), "one"));
    MakeReadOnly(dir.File("columns.dat"));
    // The read-only file is renamed into the backup...
    ASSERT_TRUE(Save(dir, "two"));
    EXPECT_EQ(ReadFile(dir.File("columns.bak")), "one");
    // ...and the next saves must still be able to drop it.
    ASSERT_TRUE(Save(dir, "three"));
    EXPECT_EQ(ReadFile(dir.File("columns.dat")), "three");
    EXPECT_EQ(ReadFile(dir.File("columns.bak")), "two");

    MakeReadOnly(dir.File("columns.bak"));
    MakeReadOnly(dir.File("columns.dat"));
    ASSERT_TRUE(Save(dir, "four"));
    EXPECT_EQ(ReadFile(dir.File("columns.dat")), "four");
    EXPECT_EQ(ReadFile(dir.File("columns.bak")), "three");

    // A copy replaces a read-only target too.
    ASSERT_TRUE(WriteFile(dir.File("copy.dat"), "old"));
    MakeReadOnly(dir.File("copy.dat"));
    EXPECT_TRUE(CSafeFileWriter::CopyFile(dir.File("columns.dat"), dir.File("copy.dat")));
    EXPECT_EQ(ReadFile(dir.File("copy.dat")), "four");

    for (const char* name : {"columns.dat", "columns.bak", "copy.dat"})
        MakeFileWritable(dir.File(name));
}

} // namespace

namespace {

// Another program holding a file open, with the sharing it chose.
class CHeldFile {
public:
    CHeldFile(const std::string& path, DWORD share) {
        m_handle = ::CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    ~CHeldFile() {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
    }
    CHeldFile(const CHeldFile&) = delete;
    CHeldFile& operator=(const CHeldFile&) = delete;
    bool IsHeld() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

} // namespace

// The save deleted the backup before it moved the real file onto that name; with the real
// file held open by another program the move failed, and the save reported failure with the
// backup already gone. Now the held file stops the save before anything changes.
TEST(SafeFileWriterWin, FileHeldOpenElsewhereLeavesTheFileAndTheBackup) {
    TempDir dir;
    ASSERT_TRUE(Save(dir, "one"));
    ASSERT_TRUE(Save(dir, "two"));
    {
        CHeldFile held(dir.File("columns.dat"), FILE_SHARE_READ);
        ASSERT_TRUE(held.IsHeld());
        EXPECT_FALSE(Save(dir, "three"));
        EXPECT_EQ(ReadFile(dir.File("columns.bak")), "one");
        EXPECT_FALSE(CSafeFileWriter::FileExists(dir.File("columnstemp.dat")));
    }
    EXPECT_EQ(ReadFile(dir.File("columns.dat")), "two");
    // Let go, the next save goes through and keeps the previous file.
    ASSERT_TRUE(Save(dir, "three"));
    EXPECT_EQ(ReadFile(dir.File("columns.dat")), "three");
    EXPECT_EQ(ReadFile(dir.File("columns.bak")), "two");
}
