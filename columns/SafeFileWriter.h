#pragma once
// Writes a file the program must not lose (the tree files, the settings) through a temporary
// file: the real file is replaced only after every write and the close succeeded. Any failure
// deletes the temporary file, leaves the real file and its backup as they were, and is
// reported to the caller.
//
// Replacing: the old real file becomes the backup (the older backup goes) and the temporary
// file becomes the real file, through the platform's replace-with-backup call, so that at
// every moment one whole copy is on disk. When there is no real file (a first save, or one
// lost in a crash), the backup is kept: it may be the last good copy.
//
// Every byte goes through Write, which is also the test seam: a test can make writes fail
// after a number of bytes, as a full disk does, or make the close fail.
#include "foundation/ArchiveStream.h"
#include "foundation/FileArchiveStream.h"

#include <cstdint>
#include <string>

class CSafeFileWriter : public CArchiveStream {
public:
    // backupPath may be empty: then the old real file is simply replaced.
    CSafeFileWriter(std::string path, std::string tempPath, std::string backupPath);
    // Deletes the temporary file unless Commit succeeded.
    ~CSafeFileWriter() override;
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

    // Creates the temporary file anew. False when it cannot be created (nothing changed).
    bool Open();

    bool Read(void*, std::size_t) override { return false; }
    bool Write(const void* buffer, std::size_t n) override;
    bool Seek(std::int64_t offset) override;
    std::int64_t Tell() const override { return m_file.Tell(); }
    std::int64_t Size() const override { return m_file.Size(); }
    bool WriteText(const std::string& text) {
        return text.empty() || Write(text.data(), text.size());
    }

    // True once any write or seek failed.
    bool HasFailed() const { return m_failed; }
    // Closes the temporary file; when contentOk, every write and the close succeeded, puts it
    // in place of the real file. False (and the real file untouched) otherwise.
    bool Commit(bool contentOk = true);

    // Test seam: after this many more bytes every write fails (a write that crosses the limit
    // writes the bytes below it, then fails); -1 turns it off. failClose makes closes fail.
    static void SimulateFaults(std::int64_t bytesBeforeFailure, bool failClose = false);

    // File helpers of the savers and loaders.
    static bool FileExists(const std::string& path);
    static bool RemoveFile(const std::string& path);
    // Moves a file to a new name, replacing what had that name.
    static bool MoveFile(const std::string& from, const std::string& to);
    // Copies a file byte for byte (through a temporary file), replacing what had the name.
    static bool CopyFile(const std::string& from, const std::string& to);

private:
    std::string m_path;
    std::string m_tempPath;
    std::string m_backupPath;
    CFileArchiveStream m_file;
    bool m_failed = false;
    bool m_committed = false;
};

// folder + separator + name; the folder may already end with a separator.
std::string JoinPath(const std::string& folder, const std::string& name);
