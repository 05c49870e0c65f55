#pragma once
// The pieces of a download that the feed update, the web update and the web editor's test
// download share: the request's headers (validators, gzip, credentials), the statuses that
// carry a page, a gzip reply unpacked, and the reply written whole into its cache file. For
// web pages also what the download needs, copied from the column (so a download may run
// without the column), the page's character set, and the previous page kept as the old page.
#include <cstdint>
#include <string>

class CFileHandle;
class CWebColumn;

namespace HTTP {
class CHttpRequest;
class CMemoryRequest;
} // namespace HTTP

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

// What a conditional download asks with: the validators the last reply gave, and the
// column's credentials.
struct CPageRequestParts {
    std::string etag;
    std::string lastModified;
    std::string login;
    std::string password;
    bool acceptGzip = true;
};

// "Accept", the validators, "Accept-Encoding" when `acceptGzip`, and the credentials.
void PreparePageRequest(HTTP::CMemoryRequest& request, const CPageRequestParts& parts);
// The same for a web page, with the byte range of a limited download.
void PrepareWebPageRequest(HTTP::CMemoryRequest& request, const CWebPageSource& source,
                           bool acceptGzip);
// True for the statuses that carry a page (200, and 206 when a byte range may be the
// answer); false for 304; other statuses raise the HTTP error the update reports for them.
bool CheckPageStatus(int status, bool partialOk);
bool CheckWebPageStatus(int status);
// The body left as it came, or replaced by its unpacked text when the reply says gzip (through
// a file at `gzipPath`, removed after); a gzip body that cannot be unpacked raises HTTP error 2.
void UnpackReply(const HTTP::CHttpRequest& request, std::string& body, const std::string& gzipPath);
// The whole text into the open file, then the file closed; false when either fell short.
bool WriteWholeFile(CFileHandle& file, const std::string& text);
// The body unpacked (gzip) and converted to the program's character set; a gzip body that
// cannot be unpacked raises HTTP error 2.
std::string DecodeWebPage(HTTP::CMemoryRequest& request, std::string body,
                          const CWebPageSource& source);
// Moves the cached page aside as the old page and writes `text` in its place through `file`;
// raises CUpdateFailure(ResultError) when the page cannot be written.
void WriteWebPage(CFileHandle& file, const std::string& text, const CWebPageSource& source);
