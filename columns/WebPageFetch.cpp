/*
 * Builds and checks page downloads. FromColumn copies what a download needs out of a web column.
 * PrepareWebPageRequest and PreparePageRequest turn that into request headers, and CheckPageStatus
 * sorts the reply status. DecodeWebPage then unpacks a gzip body and converts its character set,
 * and WriteWebPage stores the result. The gzip path is a scratch file that UnpackReply creates and
 * removes within one call; the cache path and the old page path are the two files WriteWebPage
 * rotates.
 */
#include "columns/WebPageFetch.h"

#include "columns/CachePaths.h"
#include "columns/Settings.h"
#include "columns/UpdateJob.h"
#include "columns/UpdateResult.h"
#include "columns/WebColumn.h"
#include "foundation/Charset.h"
#include "foundation/FileHandle.h"
#include "foundation/GZipFile.h"
#include "foundation/HtmlEntities.h"
#include "foundation/MemoryRequest.h"
#include "foundation/ScratchText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// True only when the Content-Encoding header, trimmed of spaces and tabs and lowercased, is
// exactly gzip: " GZip\t" matches, "x-gzip" or "gzip, br" do not. An all-blank header is emptied
// by the first erase and stays empty through the second.
bool IsGzip(const HTTP::CHttpRequest& request) {
    std::string encoding = request.GetResponseHeader("content-encoding");
    encoding.erase(0, encoding.find_first_not_of(" \t"));
    encoding.erase(encoding.find_last_not_of(" \t") + 1);
    std::transform(encoding.begin(), encoding.end(), encoding.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return encoding == "gzip";
}

// Empty text counts as written without any call to Write; otherwise Write must succeed and report
// every byte as written.
bool WriteAll(CFileHandle& file, const std::string& text) {
    std::size_t done = 0;
    return text.empty() || (file.Write(text.data(), text.size(), done) && done == text.size());
}

} // namespace

CWebPageSource CWebPageSource::FromColumn(const CWebColumn& column, bool conditional) {
    CWebPageSource source;
    source.address = column.GetUrl();
    HTML::DecodeEntities(source.address);
    source.login = column.GetLogin();
    source.password = column.GetPassword();
    // Without a conditional download the validators stay empty, so PreparePageRequest sends
    // neither If-None-Match nor If-Modified-Since.
    if (conditional) {
        source.etag = column.GetETag();
        source.lastModified = column.GetLastModified();
    }
    source.rangeOn = column.GetRangeOn();
    source.rangeLimit = column.GetRangeLimit();
    source.charset = column.GetCharset();
    source.cachePath = column.GetCachePath();
    source.oldPagePath = column.GetOldPagePath();
    source.gzipPath = MakeGzipCachePath(column.GetId());
    return source;
}

void PreparePageRequest(HTTP::CMemoryRequest& request, const CPageRequestParts& parts) {
    request.AddHeader("Accept", "*/*");
    if (!parts.etag.empty())
        request.AddHeader("If-None-Match", parts.etag);
    if (!parts.lastModified.empty())
        request.AddHeader("If-Modified-Since", parts.lastModified);
    if (parts.acceptGzip)
        request.AddHeader("Accept-Encoding", "gzip");
    if (!parts.login.empty())
        request.SetUserName(parts.login);
    if (!parts.password.empty())
        request.SetPassword(parts.password);
}

void PrepareWebPageRequest(HTTP::CMemoryRequest& request, const CWebPageSource& source,
                           bool acceptGzip) {
    PreparePageRequest(
        request, {source.etag, source.lastModified, source.login, source.password, acceptGzip});
    // A range is asked for only when limiting is on and the limit is non-zero; a limit of 5000
    // sends "bytes=0-5000".
    if (source.rangeOn && source.rangeLimit != 0)
        request.AddHeader("Range", "bytes=0-" + std::to_string(source.rangeLimit));
}

bool CheckPageStatus(int status, bool partialOk) {
    if (status == 200 || (partialOk && status == 206))
        return true;
    if (status == 304)
        return false;
    // Any other status raises, including 206 when partialOk is false: 408 as a timeout, the rest
    // as a connection error.
    throw HTTP::CHttpExeption(status == 408 ? HTTP::ErrorTimeout : HTTP::ErrorConnect);
}

bool CheckWebPageStatus(int status) {
    return CheckPageStatus(status, true);
}

void UnpackReply(const HTTP::CHttpRequest& request, std::string& body,
                 const std::string& gzipPath) {
    if (body.empty() || !IsGzip(request))
        return;
    CScratchText text;
    bool unpacked = false;
    {
        CFileHandle gzFile;
        const bool written = gzFile.OpenForWrite(gzipPath) && WriteAll(gzFile, body);
        gzFile.Close();
        CGZipFile gz;
        if (written && gz.Open(gzipPath, 2)) {
            unpacked = gz.ReadAll(text.Get());
            gz.Close();
        }
    }
    // The scratch file is removed whether or not unpacking worked.
    std::remove(gzipPath.c_str());
    if (!unpacked)
        throw HTTP::CHttpExeption(HTTP::ErrorConnect);
    // The packed body's buffer goes back to the pool in the unpacked text's place.
    body.swap(text.Get());
}

bool WriteWholeFile(CFileHandle& file, const std::string& text) {
    const bool written = WriteAll(file, text);
    const bool closed = file.Close();
    return written && closed;
}

std::string DecodeWebPage(HTTP::CMemoryRequest& request, std::string body,
                          const CWebPageSource& source) {
    UnpackReply(request, body, source.gzipPath);
    std::string text = std::move(body);

    // The column's own character set wins over what the reply names.
    CharsetKind from = static_cast<CharsetKind>(source.charset);
    // A column left on automatic, with a reply that names no charset, falls back to UTF-8 only
    // when the text is valid UTF-8. Otherwise it stays automatic and the text is left unconverted.
    if (from == CharsetAutomatic) {
        from = request.GetCharsetKind();
        if (from == CharsetAutomatic && IsValidUtf8(text))
            from = CharsetUtf8;
    }
    const auto target = static_cast<CharsetKind>(g_Settings.encoding);
    if (from != CharsetAutomatic && from != target)
        ConvertCharset(text, from, target);
    return text;
}

void WriteWebPage(CFileHandle& file, const std::string& text, const CWebPageSource& source) {
    // The previous page stays as the old page for the change watch.
    std::remove(source.oldPagePath.c_str());
    std::rename(source.cachePath.c_str(), source.oldPagePath.c_str());
    // The handle is closed first so it can be reopened on the cache path; only a failed open or
    // write raises here.
    file.Close();
    if (!file.OpenForWrite(source.cachePath) || !WriteWholeFile(file, text))
        throw CUpdateFailure(ResultError);
}
