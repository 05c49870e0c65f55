#pragma once
// A request that writes the reply's body to a file the caller opened.
#include "foundation/FileHandle.h"
#include "foundation/HttpRequest.h"

namespace HTTP {

class CFileRequest : public CHttpRequest {
public:
    static constexpr std::int64_t kDefaultMaxBody = 1024ll * 1024 * 1024;

    // The file is borrowed; it stays open and belongs to the caller.
    explicit CFileRequest(CFileHandle& file) : m_file(file) {}
    CFileRequest(CFileHandle& file, std::unique_ptr<CHttpTransport> transport)
        : CHttpRequest(std::move(transport)), m_file(file) {}

    // Executes the request and writes the body (none for a 304). Throws ErrorTooLarge past
    // the cap, ErrorIncomplete for a cut reply, ErrorConnect when the file cannot be written.
    void Download(const std::string& url);
    void SetMaxBodySize(std::int64_t bytes) { m_maxBody = bytes; }

private:
    CFileHandle& m_file;
    std::int64_t m_maxBody = kDefaultMaxBody;
};

} // namespace HTTP
