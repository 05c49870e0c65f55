#pragma once
// The pieces of a web column's page download that the update job and the editor's test
// download share: what the download needs, copied from the column (so a download may run
// without the column), the request's headers, the reply's unpacking and character set, and
// the page written into the cache with the previous page kept as the old page.
#include <cstdint>
#include <string>

class CFileHandle;
class CWebColumn;

namespace HTTP {
class CMemoryRequest;
}

struct CWebPageSource {
    // `conditional`: the stored validators go with the request.
    static CWebPageSource FromColumn(const CWebColumn& column, bool conditional);

    std::string address; // entities decoded
    std::string login;
    std::string password;
    std::string etag;
    std::string lastModified;
    bool rangeOn = false;
    std::int32_t rangeLimit = 0;
    std::int32_t charset = 0;
    std::string cachePath;
    std::string oldPagePath;
    std::string gzipPath;
};

// "Accept", the validators, the credentials and the byte range; "Accept-Encoding" when
// `acceptGzip`.
void PrepareWebPageRequest(HTTP::CMemoryRequest& request, const CWebPageSource& source,
                           bool acceptGzip);
// True for the statuses that carry a page (200, 206); other statuses than 304 raise the
// HTTP error the update reports for them.
bool CheckWebPageStatus(int status);
// The body unpacked (gzip) and converted to the program's character set; a gzip body that
// cannot be unpacked raises HTTP error 2.
std::string DecodeWebPage(HTTP::CMemoryRequest& request, std::string body,
                          const CWebPageSource& source);
// Moves the cached page aside as the old page and writes `text` in its place through `file`;
// raises CUpdateFailure(ResultError) when the page cannot be written.
void WriteWebPage(CFileHandle& file, const std::string& text, const CWebPageSource& source);
