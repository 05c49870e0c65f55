/*
 * Writes a file through a temporary copy. Open creates the temporary file, Write and Seek record
 * any failure, and Commit either replaces the real file (keeping a backup) or deletes the
 * temporary. A writer that is never committed deletes its temporary file when destroyed.
 * Process-wide settings from SimulateFaults can make writes or the close fail on purpose.
 */
#include "columns/SafeFileWriter.h"

#include "foundation/Environment.h"
#include "foundation/FileHandle.h"

#include <atomic>
#include <cstdio>
#include <vector>

namespace {

// A negative value leaves writes alone; zero or more is a byte budget shared by every writer in
// the process.
std::atomic<std::int64_t> g_bytesBeforeFailure{-1};
std::atomic<bool> g_failClose{false};

} // namespace

std::string JoinPath(const std::string& folder, const std::string& name) {
    // An empty folder gives the bare name. A folder already ending in a slash or backslash is
    // joined directly; otherwise kPathSeparator goes between, so "data" and "a.dat" give "data",
    // separator, "a.dat".
    if (folder.empty())
        return name;
    char last = folder.back();
    if (last == '\\' || last == '/')
        return folder + name;
    return folder + kPathSeparator + name;
}

void CSafeFileWriter::SimulateFaults(std::int64_t bytesBeforeFailure, bool failClose) {
    g_bytesBeforeFailure.store(bytesBeforeFailure);
    g_failClose.store(failClose);
}

CSafeFileWriter::CSafeFileWriter(std::string path, std::string tempPath, std::string backupPath)
    : m_path(std::move(path)), m_tempPath(std::move(tempPath)),
      m_backupPath(std::move(backupPath)) {}

CSafeFileWriter::~CSafeFileWriter() {
    if (!m_committed) {
        m_file.Close();
        RemoveFile(m_tempPath);
    }
}

bool CSafeFileWriter::Open() {
    // The flags are cleared, so a writer can be opened again after a failed commit.
    m_failed = false;
    m_committed = false;
    if (!m_file.OpenForWriting(m_tempPath)) {
        m_failed = true;
        return false;
    }
    return true;
}

bool CSafeFileWriter::Write(const void* buffer, std::size_t n) {
    if (!m_file.IsOpen()) {
        m_failed = true;
        return false;
    }
    std::int64_t budget = g_bytesBeforeFailure.load();
    if (budget >= 0) {
        // With a budget of 10 and a 16-byte write, 10 bytes are written, the budget drops to 0 and
        // the write fails. With the budget at 0, each later write fails without writing anything.
        std::size_t allowed =
            static_cast<std::uint64_t>(budget) < n ? static_cast<std::size_t>(budget) : n;
        g_bytesBeforeFailure.store(budget - static_cast<std::int64_t>(allowed));
        if (allowed < n) {
            if (allowed)
                m_file.Write(buffer, allowed);
            m_failed = true;
            return false;
        }
    }
    if (!m_file.Write(buffer, n)) {
        m_failed = true;
        return false;
    }
    return true;
}

bool CSafeFileWriter::Seek(std::int64_t offset) {
    if (!m_file.Seek(offset)) {
        m_failed = true;
        return false;
    }
    return true;
}

bool CSafeFileWriter::Commit(bool contentOk) {
    if (m_committed)
        return true;
    // A file that was never open counts as not closed, so the commit fails and the temporary file
    // is removed.
    bool closed = m_file.IsOpen() && m_file.Close();
    if (g_failClose.load())
        closed = false;
    // A write or seek failure that the caller ignored still refuses the commit.
    if (!contentOk || m_failed || !closed) {
        RemoveFile(m_tempPath);
        return false;
    }
    // One call replaces the real file and keeps the previous one as the backup: no moment
    // passes without a whole copy on disk, and a refusal (the file open elsewhere, access
    // denied) leaves the real file and the older backup as they were.
    if (!ReplaceFileWithBackup(m_path, m_tempPath, m_backupPath)) {
        RemoveFile(m_tempPath);
        return false;
    }
    m_committed = true;
    return true;
}

bool CSafeFileWriter::FileExists(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

bool CSafeFileWriter::RemoveFile(const std::string& path) {
    if (std::remove(path.c_str()) == 0)
        return true;
    // Windows refuses to delete a read-only file, but renames one: a read-only "columns.dat"
    // becomes the backup at the next save, and every later save would then fail to drop it.
    return FileExists(path) && MakeFileWritable(path) && std::remove(path.c_str()) == 0;
}

bool CSafeFileWriter::MoveFile(const std::string& from, const std::string& to) {
    // A destination that cannot be removed fails the move before the rename is tried.
    if (FileExists(to) && !RemoveFile(to))
        return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool CSafeFileWriter::CopyFile(const std::string& from, const std::string& to) {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (!in)
        return false;
    // The copy goes through its own temporary file, so an error part way leaves any earlier
    // destination as it was.
    CSafeFileWriter out(to, to + ".tmp", std::string());
    bool ok = out.Open();
    std::vector<char> buffer(64 * 1024);
    while (ok) {
        std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
        if (got && !out.Write(buffer.data(), got))
            ok = false;
        // A short read ends the loop, and ferror tells a read error from the end of the file.
        if (got < buffer.size()) {
            if (std::ferror(in))
                ok = false;
            break;
        }
    }
    std::fclose(in);
    return out.Commit(ok);
}
