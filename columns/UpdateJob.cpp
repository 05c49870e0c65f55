#include "columns/UpdateJob.h"

#include "columns/CachePaths.h"
#include "columns/Column.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/SiteIcon.h"
#include "columns/UpdateHooks.h"
#include "columns/UpdateResult.h"
#include "foundation/GZipFile.h"
#include "foundation/HtmlEntities.h"
#include "foundation/MemoryRequest.h"
#include "foundation/UrlParts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>

namespace {

std::mutex g_factoryLock;
CUpdateJob::TransportFactory g_factory;

// Thrown from the request's notifications once a cancel asked the job to stop.
struct CCancelled {};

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

// Reads stop as soon as a cancel asks for it.
void OnIconRequestStatus(int code, std::uintptr_t, std::uintptr_t, void* user) {
    CUpdateJob* job = static_cast<CUpdateJob*>(user);
    if ((code == HTTP::NotifyBeforeRead || code == HTTP::NotifyAfterRead) && job->IsStopRequested())
        throw CCancelled();
}

// The feed request also moves the column to a permanently redirected address.
void OnFeedRequestStatus(int code, std::uintptr_t first, std::uintptr_t second, void* user) {
    CUpdateJob* job = static_cast<CUpdateJob*>(user);
    if (code == HTTP::NotifyMovedPermanently && job->GetOwner()) {
        const CUrlParts* target = reinterpret_cast<const CUrlParts*>(first);
        if (job->GetOwner()->SetRedirectedUrl(job->GetAddress(), target->GetUrl()))
            job->SetAddress(target->GetUrl());
    }
    OnIconRequestStatus(code, first, second, user);
}

} // namespace

CUpdateJob::~CUpdateJob() {
    RequestStop();
    Stop();
}

void CUpdateJob::SetTransportFactory(TransportFactory factory) {
    std::lock_guard<std::mutex> lock(g_factoryLock);
    g_factory = std::move(factory);
}

std::unique_ptr<HTTP::CHttpTransport> CUpdateJob::CreateTransport() {
    TransportFactory factory;
    {
        std::lock_guard<std::mutex> lock(g_factoryLock);
        factory = g_factory;
    }
    return factory ? factory() : HTTP::CreateHttpTransport();
}

int CUpdateJob::Run() {
    // Whatever way the run ends, the cache file is not left open (and locked) behind it.
    struct CloseOutput {
        CFileHandle& file;
        ~CloseOutput() { file.Close(); }
    } closeOutput{OutputFile()};
    // Nothing may leave a worker: every failure below ends as the column's result.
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
        try {
            CJobRegistration registration(this);
            FetchFavicon();
        } catch (...) {
            // The icon is a nicety; its failures change nothing.
        }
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

void CUpdateJob::Complete(std::int32_t result, bool merge) {
    CJobLockGuard lock(m_lock);
    if (IsStopRequested() || !m_owner)
        return;
    if (merge) {
        try {
            // A reply for an address the user has since replaced is not merged: the edit wins.
            if (m_newContent.load() && !AddressChanged()) {
                result = m_owner->MergeFeed();
            } else {
                m_owner->ClearNewFlags();
                result = ResultOk;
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

bool CUpdateJob::AddressChanged() const {
    return m_owner->GetUrl() != m_address;
}

void CUpdateJob::Fetch() {
    CRssColumn& column = *m_owner;
    m_address = column.GetUrl();
    std::string address = m_address;
    HTML::DecodeEntities(address);

    HTTP::CMemoryRequest request(CreateTransport());
    request.AddHeader("Accept", "*/*");
    request.AddHeader("Accept-Encoding", "gzip");
    const std::string login = column.GetLogin();
    const std::string password = column.GetPassword();
    if (!login.empty())
        request.SetUserName(login);
    if (!password.empty())
        request.SetPassword(password);
    const std::string etag = column.GetETag();
    const std::string lastModified = column.GetLastModified();
    if (!etag.empty())
        request.AddHeader("If-None-Match", etag);
    if (!lastModified.empty())
        request.AddHeader("If-Modified-Since", lastModified);
    request.SetStatusCallback(&OnFeedRequestStatus, this);

    request.Download(address);
    const int status = request.GetStatusCode();
    if (status == 304)
        return;
    if (status != 200)
        throw HTTP::CHttpExeption(status == 408 ? HTTP::ErrorTimeout : HTTP::ErrorConnect);
    StoreReply(request, request.TakeBody());
}

void CUpdateJob::StoreReply(HTTP::CMemoryRequest& request, std::string body) {
    CRssColumn& column = *m_owner;
    CFileHandle& file = OutputFile();
    file.Close();
    // The user gave the column another address during the download: the reply is dropped.
    if (AddressChanged())
        return;
    // Without a cache file the reply is lost; storing its validators anyway would make the
    // server answer "not modified" next time, and the new content would never arrive. Only a
    // file of our cache folder is written: a column made a local-file column meanwhile names
    // the user's own feed file.
    const std::string path = column.GetCachePath();
    if (!IsCacheFilePath(path) || !file.OpenForWrite(path))
        throw CUpdateFailure(ResultError);

    std::string text;
    if (!body.empty() && IsGzip(request)) {
        const std::string packed = MakeGzipCachePath(column.GetId());
        bool unpacked = false;
        {
            CFileHandle gzFile;
            bool written = gzFile.OpenForWrite(packed) && WriteAll(gzFile, body);
            gzFile.Close();
            CGZipFile gz;
            if (written && gz.Open(packed, 2)) {
                unpacked = gz.ReadAll(text);
                gz.Close();
            }
        }
        std::remove(packed.c_str());
        if (!unpacked) {
            file.Close();
            throw HTTP::CHttpExeption(HTTP::ErrorConnect);
        }
    } else {
        text = std::move(body);
    }
    body = std::string();

    CharsetKind source = request.GetCharsetKind();
    if (source == CharsetAutomatic && IsValidUtf8(text))
        source = CharsetUtf8;
    const bool converts = source == CharsetKoi8r || source == CharsetUtf8 ||
                          source == CharsetIso88592 || source == CharsetIso88591;
    if (converts)
        ConvertCharset(text, source, static_cast<CharsetKind>(g_Settings.encoding));

    const bool written = WriteAll(file, text);
    const bool closed = file.Close();
    if (!written || !closed)
        throw CUpdateFailure(ResultError);
    column.SetCharsetConverted(converts);
    if (!column.StoreValidators(m_address, request.GetResponseHeader("etag"),
                                request.GetResponseHeader("last-modified")))
        return;
    m_newContent.store(true);
}

void CUpdateJob::FetchFavicon() {
    CRssColumn& column = *m_owner;
    if (!TakeSiteIconTurn(column.LastIconCheck(), CurrentTime32()))
        return;
    std::string address = column.GetUrl();
    HTML::DecodeEntities(address);
    FetchSiteIcon(address, column.GetIconPath(), &OnIconRequestStatus, this);
}
