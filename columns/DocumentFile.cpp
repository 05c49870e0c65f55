/*
 * Reads a whole file into a string and refuses, before reading anything, a file larger than the
 * cap on a download's reply.
 */
#include "columns/DocumentFile.h"

#include "foundation/FileHandle.h"
#include "foundation/MemoryRequest.h"

#include <cstdint>

DocumentRead ReadDocumentFile(const std::string& path, std::string& text) {
    CFileHandle file;
    if (path.empty() || !file.OpenForRead(path))
        return DocumentRead::Unreadable;
    const std::int64_t size = file.Size();
    if (size < 0)
        return DocumentRead::Unreadable;
    if (size > static_cast<std::int64_t>(HTTP::CMemoryRequest::kDefaultMaxBody))
        return DocumentRead::TooLarge;
    // The buffer is sized from the file size, and the resize to `done` trims it when the read
    // returned fewer bytes.
    text.assign(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    if (!text.empty() && !file.Read(&text[0], text.size(), done))
        return DocumentRead::Unreadable;
    text.resize(done);
    return DocumentRead::Read;
}
