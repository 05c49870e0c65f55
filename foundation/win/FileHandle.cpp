/*
 * Carries out file access on Win32 through CreateFileA handles held as integers. Open maps access,
 * sharing and disposition onto CreateFileA's arguments, Read and Write move data in chunks of at
 * most 1 GiB, and Seek and Size report -1 on failure. ReplaceFileWithBackup uses ReplaceFileA when
 * the target exists and a plain move otherwise, asking ReplaceStepAllowed first.
 */
#include "foundation/FileHandle.h"
#include "foundation/ReplaceSteps.h"

#include <windows.h>

namespace {

// m_handle keeps the HANDLE as an integer; this turns it back into one.
HANDLE ToHandle(std::intptr_t h) {
    return reinterpret_cast<HANDLE>(h);
}

} // namespace

bool CFileHandle::Open(const std::string& name, FileAccess access, unsigned share,
                       FileDisposition disposition) {
    // Any handle already held is closed first, so a failed open leaves the handle closed.
    Close();
    DWORD desired = 0;
    switch (access) {
    case FileAccess::Read:
        desired = GENERIC_READ;
        break;
    case FileAccess::Write:
        desired = GENERIC_WRITE;
        break;
    case FileAccess::ReadWrite:
        desired = GENERIC_READ | GENERIC_WRITE;
        break;
    }
    // Sharing not asked for stays off, so other openers are refused that access while the file is
    // open; delete sharing is never granted.
    DWORD shareMode = 0;
    if (share & FileShareRead)
        shareMode |= FILE_SHARE_READ;
    if (share & FileShareWrite)
        shareMode |= FILE_SHARE_WRITE;
    // OPEN_EXISTING remains the choice when disposition holds none of the listed values.
    DWORD create = OPEN_EXISTING;
    switch (disposition) {
    case FileDisposition::CreateNew:
        create = CREATE_NEW;
        break;
    case FileDisposition::CreateAlways:
        create = CREATE_ALWAYS;
        break;
    case FileDisposition::OpenExisting:
        create = OPEN_EXISTING;
        break;
    case FileDisposition::OpenAlways:
        create = OPEN_ALWAYS;
        break;
    case FileDisposition::TruncateExisting:
        create = TRUNCATE_EXISTING;
        break;
    }
    HANDLE h = CreateFileA(name.c_str(), desired, shareMode, nullptr, create, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    m_handle = reinterpret_cast<std::intptr_t>(h);
    return true;
}

bool CFileHandle::Close() {
    if (!IsOpen())
        return true;
    HANDLE h = ToHandle(Release());
    return CloseHandle(h) != 0;
}

bool CFileHandle::Read(void* buffer, std::size_t size, std::size_t& done) {
    done = 0;
    if (!IsOpen())
        return false;
    auto* out = static_cast<char*>(buffer);
    while (done < size) {
        // ReadFile takes a DWORD count, so large requests are split: 3 GiB goes as three reads of
        // 0x40000000 bytes.
        DWORD chunk = static_cast<DWORD>(size - done > 0x40000000u ? 0x40000000u : size - done);
        DWORD got = 0;
        if (!ReadFile(ToHandle(m_handle), out + done, chunk, &got, nullptr))
            return false;
        // Zero bytes read is end of file; done can then end below size while true is still
        // returned.
        if (got == 0)
            break;
        done += got;
    }
    return true;
}

bool CFileHandle::Write(const void* buffer, std::size_t size, std::size_t& done) {
    done = 0;
    if (!IsOpen())
        return false;
    const auto* in = static_cast<const char*>(buffer);
    while (done < size) {
        DWORD chunk = static_cast<DWORD>(size - done > 0x40000000u ? 0x40000000u : size - done);
        DWORD put = 0;
        // A write that reports 0 bytes counts as failure, so the loop cannot spin.
        if (!WriteFile(ToHandle(m_handle), in + done, chunk, &put, nullptr) || put == 0)
            return false;
        done += put;
    }
    return true;
}

std::int64_t CFileHandle::Seek(std::int64_t offset, FileSeek from) {
    if (!IsOpen())
        return -1;
    DWORD method = from == FileSeek::Begin     ? FILE_BEGIN
                   : from == FileSeek::Current ? FILE_CURRENT
                                               : FILE_END;
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    LARGE_INTEGER now;
    if (!SetFilePointerEx(ToHandle(m_handle), distance, &now, method))
        return -1;
    // On success this is the new position counted from the start of the file.
    return now.QuadPart;
}

std::int64_t CFileHandle::Size() const {
    if (!IsOpen())
        return -1;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(ToHandle(m_handle), &size))
        return -1;
    return size.QuadPart;
}

bool MakeFileWritable(const std::string& name) {
    DWORD attributes = GetFileAttributesA(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    // The file is not marked read-only: nothing is changed.
    if (!(attributes & FILE_ATTRIBUTE_READONLY))
        return true;
    // Only the read-only mark is cleared; the other attributes stay as they were.
    return SetFileAttributesA(name.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY) != 0;
}

bool PathExists(const std::string& name) {
    return GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool ReplaceFileWithBackup(const std::string& replaced, const std::string& replacement,
                           const std::string& backup) {
    const DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    // With no file to replace, the replacement is simply moved in and no backup is made;
    // write-through makes the move return only after it is on disk.
    if (!PathExists(replaced))
        return ReplaceStepAllowed() &&
               MoveFileExA(replacement.c_str(), replaced.c_str(), flags) != 0;
    // Read-only files are replaced as the user's own files are: the mark would make the
    // replace fail at every save from now on.
    MakeFileWritable(replaced);
    // A backup file that already exists has its read-only mark cleared too, because ReplaceFileA
    // overwrites it.
    if (!backup.empty() && PathExists(backup))
        MakeFileWritable(backup);
    if (!ReplaceStepAllowed())
        return false;
    // ReplaceFileA moves the old file to the backup name, when one is given, and puts the
    // replacement under the old name; errors merging attributes or access lists do not make it
    // fail.
    if (ReplaceFileA(replaced.c_str(), replacement.c_str(),
                     backup.empty() ? nullptr : backup.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS,
                     nullptr, nullptr))
        return true;
    // The old file already went to the backup but the new one could not take its name: the
    // backup is the whole copy now, and one more try puts the new file in place.
    if (GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
        return MoveFileExA(replacement.c_str(), replaced.c_str(), flags) != 0;
    // Any other failure returns false without a second try.
    return false;
}
