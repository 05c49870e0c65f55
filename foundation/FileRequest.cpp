/*
 * Streams a reply body into the caller's file in 2048-byte chunks, applying the size cap and
 * checking at the end that the body arrived whole.
 */
#include "foundation/FileRequest.h"

namespace HTTP {

void CFileRequest::Download(const std::string& url) {
    Execute(url);
    if (GetStatusCode() == 304)
        return;
    if (GetContentLength() > m_maxBody)
        Fail(ErrorTooLarge);
    char chunk[2048];
    for (;;) {
        const std::size_t read = ReadChunk(chunk, sizeof chunk);
        if (read == 0)
            break;
        // Checked again after each chunk, since the announced length may be missing or smaller
        // than what the server sends.
        if (GetBytesRead() > m_maxBody)
            Fail(ErrorTooLarge);
        std::size_t written = 0;
        if (!m_file.Write(chunk, read, written) || written != read)
            Fail(ErrorConnect);
    }
    CheckBodyComplete();
}

} // namespace HTTP
