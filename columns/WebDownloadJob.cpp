#include "columns/WebDownloadJob.h"

#include "columns/CachePaths.h"
#include "columns/Settings.h"
#include "columns/UpdateHooks.h"
#include "columns/UpdateJob.h"
#include "columns/UpdateResult.h"
#include "columns/WebColumn.h"
#include "foundation/Charset.h"
#include "foundation/GZipFile.h"
#include "foundation/HtmlEntities.h"
#include "foundation/MemoryRequest.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

struct CCancelled {};

void OnRequestStatus(int code, std::uintptr_t, std::uintptr_t, void* user) {
    auto* job = static_cast<CWebDownloadJob*>(user);
    if ((code == HTTP::NotifyBeforeRead || code == HTTP::NotifyAfterRead) && job->IsStopRequested())
        throw CCancelled();
}

bool IsGzip(const HTTP::CHttpRequest& request) {
    std::string encoding = request.GetResponseHeader("content-encoding");
    encoding.erase(0, encoding.find_first_not_of(" \t"));
    encoding.erase(encoding.find_last_not_of(" \t") + 1);
    std::transform(encoding.begin(), encoding.end(), encoding.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return encoding == "gzip";
}

bool WriteAll(CFileHandle& file, const std::string& text) {
    std::size_t done = 0;
    return text.empty() || (file.Write(text.data(), text.size(), done) && done == text.size());
}

} // namespace

CWebDownloadJob::~CWebDownloadJob() {
    RequestStop();
    Stop();
}

int CWebDownloadJob::Run() {
    struct CloseOutput {
        CFileHandle& file;
        ~CloseOutput() { file.Close(); }
    } closeOutput{OutputFile()};
    m_newContent.store(false);
    try {
        try {
            CJobRegistration registration(this);
            Fetch();
        } catch (const HTTP::CHttpExeption& e) {
            Complete(ResultFromHttpError(e.GetCode()), false);
            return 0;
        } catch (const CUpdateFailure& e) {
            Complete(e.GetResult(), false);
            return 0;
        } catch (const CCancelled&) {
            return 0;
        }
        if (IsStopRequested())
            return 0;
        Complete(ResultOk, true);
    } catch (...) {
        try {
            Complete(ResultError, false);
        } catch (...) {
            return -1;
        }
    }
    return 0;
}

void CWebDownloadJob::Complete(std::int32_t result, bool process) {
    CJobLockGuard lock(m_lock);
    if (IsStopRequested() || !m_owner)
        return;
    if (process) {
        try {
            if (m_newContent.load()) {
                m_owner->ParsePage();
            } else {
                // Not modified: what was new last time is not new any more.
                for (const auto& search : m_owner->GetSearchTemplates()) {
                    for (const CWebResultRef& r : search->GetResults())
                        r->SetNew(false);
                }
                m_owner->Recount();
            }
        } catch (...) {
            result = ResultError;
        }
    }
    try {
        m_owner->OnUpdateDone(result);
    } catch (...) {
        m_owner->CColumn::OnUpdateDone(ResultError);
    }
}

void CWebDownloadJob::Fetch() {
    CWebColumn& column = *m_owner;
    std::string address = column.GetUrl();
    HTML::DecodeEntities(address);

    HTTP::CMemoryRequest request(CUpdateJob::CreateTransport());
    request.AddHeader("Accept", "*/*");
    const std::string etag = column.GetETag();
    const std::string lastModified = column.GetLastModified();
    if (!etag.empty())
        request.AddHeader("If-None-Match", etag);
    if (!lastModified.empty())
        request.AddHeader("If-Modified-Since", lastModified);
    request.AddHeader("Accept-Encoding", "gzip");
    const std::string login = column.GetLogin();
    const std::string password = column.GetPassword();
    if (!login.empty())
        request.SetUserName(login);
    if (!password.empty())
        request.SetPassword(password);
    if (column.GetRangeOn() && column.GetRangeLimit() != 0)
        request.AddHeader("Range", "bytes=0-" + std::to_string(column.GetRangeLimit()));
    request.SetStatusCallback(&OnRequestStatus, this);

    request.Download(address);
    const int status = request.GetStatusCode();
    if (status == 304)
        return;
    if (status != 200 && status != 206)
        throw HTTP::CHttpExeption(status == 408 ? HTTP::ErrorTimeout : HTTP::ErrorConnect);
    StorePage(request, request.TakeBody());
}

void CWebDownloadJob::StorePage(HTTP::CMemoryRequest& request, std::string body) {
    CWebColumn& column = *m_owner;
    std::string text;
    if (!body.empty() && IsGzip(request)) {
        const std::string packed = MakeGzipCachePath(column.GetId());
        bool unpacked = false;
        {
            CFileHandle gzFile;
            const bool written = gzFile.OpenForWrite(packed) && WriteAll(gzFile, body);
            gzFile.Close();
            CGZipFile gz;
            if (written && gz.Open(packed, 2)) {
                unpacked = gz.ReadAll(text);
                gz.Close();
            }
        }
        std::remove(packed.c_str());
        if (!unpacked)
            throw HTTP::CHttpExeption(HTTP::ErrorConnect);
    } else {
        text = std::move(body);
    }

    // The column's own character set wins over what the reply names.
    CharsetKind source = static_cast<CharsetKind>(column.GetCharset());
    if (source == CharsetAutomatic) {
        source = request.GetCharsetKind();
        if (source == CharsetAutomatic && IsValidUtf8(text))
            source = CharsetUtf8;
    }
    const auto target = static_cast<CharsetKind>(g_Settings.encoding);
    if (source != CharsetAutomatic && source != target)
        ConvertCharset(text, source, target);

    // The previous page stays as the old page for the change watch.
    const std::string path = column.GetCachePath();
    const std::string oldPath = column.GetOldPagePath();
    std::remove(oldPath.c_str());
    std::rename(path.c_str(), oldPath.c_str());
    CFileHandle& file = OutputFile();
    file.Close();
    if (!file.OpenForWrite(path))
        throw CUpdateFailure(ResultError);
    const bool written = WriteAll(file, text);
    const bool closed = file.Close();
    if (!written || !closed)
        throw CUpdateFailure(ResultError);
    column.SetValidators(request.GetResponseHeader("etag"),
                         request.GetResponseHeader("last-modified"));
    m_newContent.store(true);
}
