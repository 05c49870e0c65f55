/*
 * Carries out file access on POSIX through raw descriptors. Open maps access and disposition onto
 * open(2) flags, Read and Write loop until the whole count is moved or the stream ends, and Seek
 * and Size report -1 on failure. ReplaceFileWithBackup keeps the old file as a backup by hard link
 * or byte copy under a temporary name, then renames the new file over the old one, asking
 * ReplaceStepAllowed before each link or rename.
 */
#include "foundation/FileHandle.h"
#include "foundation/ReplaceSteps.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Backslashes become slashes so that paths written with Windows separators still resolve; nothing
// else in the name changes.
std::string NativePath(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

} // namespace

// Sharing modes have no POSIX counterpart; they are accepted and ignored.
bool CFileHandle::Open(const std::string& name, FileAccess access, unsigned /*share*/,
                       FileDisposition disposition) {
    // Any descriptor already held is closed first, so a failed open leaves the handle closed.
    Close();
    int flags = access == FileAccess::Read    ? O_RDONLY
                : access == FileAccess::Write ? O_WRONLY
                                              : O_RDWR;
    switch (disposition) {
    case FileDisposition::CreateNew:
        flags |= O_CREAT | O_EXCL;
        break;
    case FileDisposition::CreateAlways:
        flags |= O_CREAT | O_TRUNC;
        break;
    case FileDisposition::OpenExisting:
        break;
    case FileDisposition::OpenAlways:
        flags |= O_CREAT;
        break;
    case FileDisposition::TruncateExisting:
        flags |= O_TRUNC;
        break;
    }
    // O_CLOEXEC keeps the descriptor from passing to spawned programs; the mode 0644, less the
    // umask, applies only when the file is created.
    int fd = ::open(NativePath(name).c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    struct stat st;
    // open(2) can succeed on a folder opened for reading, so a folder is refused and its
    // descriptor closed.
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return false;
    }
    m_handle = fd;
    return true;
}

bool CFileHandle::Close() {
    if (!IsOpen())
        return true;
    return ::close(static_cast<int>(Release())) == 0;
}

bool CFileHandle::Read(void* buffer, std::size_t size, std::size_t& done) {
    done = 0;
    if (!IsOpen())
        return false;
    auto* out = static_cast<char*>(buffer);
    // Loops because read(2) may return fewer bytes than asked; a return of 0 marks end of file, so
    // done can end below size while true is still returned.
    while (done < size) {
        ssize_t got = ::read(static_cast<int>(m_handle), out + done, size - done);
        // A read interrupted by a signal is retried rather than reported as failure.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool CFileHandle::Write(const void* buffer, std::size_t size, std::size_t& done) {
    done = 0;
    if (!IsOpen())
        return false;
    const auto* in = static_cast<const char*>(buffer);
    while (done < size) {
        ssize_t put = ::write(static_cast<int>(m_handle), in + done, size - done);
        if (put < 0 && errno == EINTR)
            continue;
        // Zero bytes written for a nonzero request counts as failure, which keeps the loop from
        // spinning forever.
        if (put <= 0)
            return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

std::int64_t CFileHandle::Seek(std::int64_t offset, FileSeek from) {
    if (!IsOpen())
        return -1;
    int whence = from == FileSeek::Begin     ? SEEK_SET
                 : from == FileSeek::Current ? SEEK_CUR
                                             : SEEK_END;
    off_t now = ::lseek(static_cast<int>(m_handle), static_cast<off_t>(offset), whence);
    // On success this is the new offset counted from the start of the file.
    return now < 0 ? -1 : static_cast<std::int64_t>(now);
}

std::int64_t CFileHandle::Size() const {
    if (!IsOpen())
        return -1;
    struct stat st;
    if (fstat(static_cast<int>(m_handle), &st) != 0)
        return -1;
    return static_cast<std::int64_t>(st.st_size);
}

bool MakeFileWritable(const std::string& name) {
    const std::string path = NativePath(name);
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return false;
    // The owner can already write: nothing is changed.
    if (info.st_mode & S_IWUSR)
        return true;
    // Only the owner's write bit is added; permission and special bits (07777) are kept and the
    // file type bits dropped, since chmod takes only these.
    return chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR) == 0;
}

namespace {

// A byte-for-byte copy, for file systems without hard links.
bool CopyBytes(const std::string& from, const std::string& to) {
    CFileHandle in, out;
    if (!in.OpenForRead(from) || !out.OpenForWrite(to))
        return false;
    // A 64 KiB buffer on the stack; a read returning 0 bytes means the whole source was copied.
    char buffer[65536];
    for (;;) {
        std::size_t got = 0, put = 0;
        if (!in.Read(buffer, sizeof buffer, got))
            return false;
        if (got == 0)
            break;
        if (!out.Write(buffer, got, put) || put != got)
            return false;
    }
    // fsync makes the copy reach the disk before the backup counts as made, and Close then reports
    // any late error.
    return ::fsync(static_cast<int>(out.Native())) == 0 && out.Close();
}

} // namespace

bool PathExists(const std::string& name) {
    struct stat info;
    // lstat does not follow links, so a symbolic link counts as existing even when its target does
    // not.
    return ::lstat(NativePath(name).c_str(), &info) == 0;
}

bool ReplaceFileWithBackup(const std::string& replaced, const std::string& replacement,
                           const std::string& backup) {
    const std::string target = NativePath(replaced);
    const std::string source = NativePath(replacement);
    // With no backup name, or no file yet under the target name, only the final rename runs.
    if (!backup.empty() && PathExists(replaced)) {
        // The backup is made under a new name and renamed over the old backup: the old backup
        // stays whole until the new one is, and the real file never leaves its name.
        const std::string saved = NativePath(backup);
        const std::string fresh = saved + ".new";
        ::unlink(fresh.c_str());
        if (!ReplaceStepAllowed())
            return false;
        // A hard link gives the backup the old file's data without copying it; when linking fails,
        // for example across file systems, the bytes are copied instead.
        if (::link(target.c_str(), fresh.c_str()) != 0 && !CopyBytes(target, fresh)) {
            ::unlink(fresh.c_str());
            return false;
        }
        // Any failure removes the half-made backup under ".new", leaving the previous backup
        // untouched.
        if (!ReplaceStepAllowed() || ::rename(fresh.c_str(), saved.c_str()) != 0) {
            ::unlink(fresh.c_str());
            return false;
        }
    }
    // rename(2) replaces the target in one step.
    return ReplaceStepAllowed() && ::rename(source.c_str(), target.c_str()) == 0;
}
