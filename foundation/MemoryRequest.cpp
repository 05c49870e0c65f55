#include "foundation/MemoryRequest.h"

namespace HTTP {

void CMemoryRequest::Download(const std::string& url, std::string& buffer) {
    m_body.swap(buffer);
    try {
        Download(url);
    } catch (...) {
        m_body.swap(buffer);
        throw;
    }
    m_body.swap(buffer);
}

void CMemoryRequest::Download(const std::string& url) {
    // A buffer lent by the caller keeps its capacity.
    m_body.clear();
    // A request that fails leaves no part of a body that a caller could take for the whole.
    try {
        Receive(url);
    } catch (...) {
        m_body.clear();
        m_body.shrink_to_fit();
        throw;
    }
}

void CMemoryRequest::Receive(const std::string& url) {
    Execute(url);
    if (GetStatusCode() == 304)
        return;
    const bool readWhole = m_readLimit == 0 || IsGzipEncoded();
    // A limit below the cap ends the reading before the cap could be passed by more than
    // one chunk: the first bytes are what the caller asked for, however long the reply.
    const bool capped = readWhole || m_readLimit >= m_maxBody;
    if (capped && GetContentLength() > static_cast<std::int64_t>(m_maxBody))
        Fail(ErrorTooLarge);
    // An announced length is read into one block of its size, not into one grown in steps
    // whose every smaller predecessor is freed on the way. Only up to a feed's usual size: a
    // server may announce far more than it ever sends.
    constexpr std::int64_t kLargestReserve = 1024 * 1024;
    if (GetContentLength() > 0 && GetContentLength() <= kLargestReserve) {
        std::size_t expected = static_cast<std::size_t>(GetContentLength());
        if (!readWhole && expected > m_readLimit)
            expected = m_readLimit;
        m_body.reserve(expected);
    }
    char chunk[2048];
    for (;;) {
        const std::size_t read = ReadChunk(chunk, sizeof chunk);
        if (read == 0)
            break;
        if (capped && m_body.size() + read > m_maxBody) {
            m_body.clear();
            m_body.shrink_to_fit();
            Fail(ErrorTooLarge);
        }
        m_body.append(chunk, read);
        if (!readWhole && m_body.size() >= m_readLimit)
            return;
    }
    CheckBodyComplete();
}

} // namespace HTTP
