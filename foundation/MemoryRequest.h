#pragma once
// A request that keeps the reply's body in memory. The body is capped: the process has a
// 32-bit address space and a hostile server can send without end.
#include "foundation/HttpRequest.h"

namespace HTTP {

class CMemoryRequest : public CHttpRequest {
public:
    static constexpr std::size_t kDefaultMaxBody = 32u * 1024 * 1024;

    using CHttpRequest::CHttpRequest;

    // Executes the request and reads the body (none for a 304). Throws ErrorTooLarge past
    // the cap and ErrorIncomplete when the connection ends before the announced length.
    void Download(const std::string& url);
    // The same, reading into the caller's buffer rather than one of the request's own: a
    // caller that reads reply after reply reuses one block instead of growing a new one for
    // each (see CScratchText). The buffer holds the body afterwards (nothing after a failure
    // or a 304).
    void Download(const std::string& url, std::string& buffer);

    // Stop reading once this many bytes arrived (0: no limit); a gzip body is read whole,
    // since a cut one cannot be unpacked. A limit below the body cap takes the first bytes
    // of a longer reply instead of failing with ErrorTooLarge.
    void SetReadLimit(std::size_t bytes) { m_readLimit = bytes; }
    void SetMaxBodySize(std::size_t bytes) { m_maxBody = bytes; }
    const std::string& GetBody() const { return m_body; }
    std::string TakeBody() { return std::move(m_body); }

private:
    void Receive(const std::string& url);

    std::string m_body;
    std::size_t m_readLimit = 0;
    std::size_t m_maxBody = kDefaultMaxBody;
};

} // namespace HTTP
