#pragma once
// An owned operating-system file handle. Portable interface; the Win32 side wraps CreateFileA,
// the POSIX side open(2). Paths are 8-bit texts in the system code page; on POSIX a backslash
// in a path is taken as a folder separator so that paths built the Windows way still work.
#include <cstddef>
#include <cstdint>
#include <string>

enum class FileAccess { Read, Write, ReadWrite };
enum FileShare : unsigned { FileShareNone = 0, FileShareRead = 1, FileShareWrite = 2 };
enum class FileDisposition { CreateNew, CreateAlways, OpenExisting, OpenAlways, TruncateExisting };
enum class FileSeek { Begin, Current, End };

class CFileHandle {
public:
    // The closed state; equal to INVALID_HANDLE_VALUE on Win32.
    static constexpr std::intptr_t kInvalid = -1;

    CFileHandle() = default;
    ~CFileHandle() { Close(); }
    CFileHandle(CFileHandle&& other) noexcept : m_handle(other.Release()) {}
    CFileHandle& operator=(CFileHandle&& other) noexcept {
        if (this != &other) {
            Close();
            m_handle = other.Release();
        }
        return *this;
    }
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;

    // Closes a handle already held, then creates or opens the file with normal attributes.
    // False (and the handle left closed) on failure.
    bool Open(const std::string& name, FileAccess access, unsigned share,
              FileDisposition disposition);
    // The two forms the program uses: shared reading of an existing file, and exclusive
    // writing of a new or truncated one.
    bool OpenForRead(const std::string& name) {
        return Open(name, FileAccess::Read, FileShareRead, FileDisposition::OpenExisting);
    }
    bool OpenForWrite(const std::string& name) {
        return Open(name, FileAccess::Write, FileShareNone, FileDisposition::CreateAlways);
    }
    // False when closing failed; the handle is given up either way.
    bool Close();
    bool IsOpen() const { return m_handle != kInvalid; }

    // Each reports the bytes actually moved; false on an error (a short read at the end of
    // the file is no error).
    bool Read(void* buffer, std::size_t size, std::size_t& done);
    bool Write(const void* buffer, std::size_t size, std::size_t& done);
    // The new absolute position, or -1 on failure.
    std::int64_t Seek(std::int64_t offset, FileSeek from = FileSeek::Begin);
    std::int64_t Tell() { return Seek(0, FileSeek::Current); }
    // The file's size in bytes, or -1 on failure.
    std::int64_t Size() const;

    std::intptr_t Native() const { return m_handle; }
    std::intptr_t Release() {
        std::intptr_t h = m_handle;
        m_handle = kInvalid;
        return h;
    }

private:
    std::intptr_t m_handle = kInvalid;
};

// Clears a file's read-only mark (on POSIX: gives the owner write permission), so that a file
// the program is about to replace can be deleted. False when the file's attributes cannot be
// read or changed.
bool MakeFileWritable(const std::string& name);

// True when something exists under the name, also when it cannot be opened (held open by
// another program, or denied): on Win32 the attributes are read without opening the file.
bool PathExists(const std::string& name);

// Puts `replacement` in place of `replaced` and keeps the previous `replaced` as `backup`
// (an older backup is dropped), so that at every moment one whole copy is on disk under one of
// the names: on Win32 the platform's replace-with-backup call; on POSIX a hard link makes the
// backup before the replacement is renamed over the file. False when any step failed; the
// files then stand as the last finished step left them, which always holds a whole copy.
bool ReplaceFileWithBackup(const std::string& replaced, const std::string& replacement,
                           const std::string& backup);

// Test seam: the next `steps` file-system steps of ReplaceFileWithBackup succeed, the one
// after fails (as a crash or a refusal at that point would leave the files); -1 turns it off.
void SimulateReplaceFault(int steps);
