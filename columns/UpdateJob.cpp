#include "columns/UpdateJob.h"

#include "columns/ColumnJobControl.h"
#include "columns/CachePaths.h"
#include "columns/Column.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/SiteIcon.h"
#include "columns/UpdateHooks.h"
#include "columns/UpdateResult.h"
#include "columns/WebPageFetch.h"
#include "foundation/HtmlEntities.h"
#include "foundation/MemoryRequest.h"
#include "foundation/ScratchText.h"
#include "foundation/UrlOrigin.h"
#include "foundation/UrlParts.h"

#include <mutex>

namespace {

std::mutex g_factoryLock;
CUpdateJob::TransportFactory g_factory;

// The feed request also moves the column to a permanently redirected address, unless the
// column has a login and the address is another origin's: stored, it would hand the login to
// that server on every later update.
void OnFeedRequestStatus(int code, std::uintptr_t first, std::uintptr_t second, void* user) {
    auto* job = static_cast<CUpdateJob*>(static_cast<CColumnDownloadJob*>(user));
    if (code == HTTP::NotifyMovedPermanently && job->GetOwner() && !job->IsStopRequested()) {
        const CUrlParts* target = reinterpret_cast<const CUrlParts*>(first);
        if (job->KeepsAddressFor(*target))
            job->SetKeptMove(target->GetUrl());
        else if (job->GetOwner()->SetRedirectedUrl(job->GetAddress(), target->GetUrl()))
            job->SetAddress(target->GetUrl());
    }
    CColumnDownloadJob::StopWhenCancelled(code, first, second, user);
}

// An address as the user may read it: without a login written into it.
std::string WithoutLogin(const std::string& url) {
    const std::size_t hostStart = url.find("://");
    if (hostStart == std::string::npos)
        return url;
    const std::size_t hostEnd = url.find_first_of("/?#", hostStart + 3);
    const std::size_t at = url.rfind('@', hostEnd == std::string::npos ? url.size() : hostEnd);
    if (at == std::string::npos || at < hostStart + 3)
        return url;
    return url.substr(0, hostStart + 3) + url.substr(at + 1);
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

std::string CUpdateJob::RequestOwner(std::int32_t columnId) {
    return "column " + std::to_string(columnId);
}

bool CUpdateJob::KeepsAddressFor(const CUrlParts& target) const {
    std::string address = m_address;
    HTML::DecodeEntities(address);
    CUrlParts from;
    from.Crack(address);
    const bool login = !m_owner->GetLogin().empty() || !m_owner->GetPassword().empty() ||
                       !from.GetUserName().empty() || !from.GetPassword().empty();
    return login && !MayCarryCredentials(from, target);
}

bool CUpdateJob::TakeLocalFile() {
    if (!m_owner || !m_owner->IsLocalFile())
        return false;
    m_address = m_owner->GetUrl();
    m_keptMove.clear();
    return true;
}

void CUpdateJob::Complete(std::int32_t result, bool merge) {
    // The file is read and parsed before the lock is taken: a save's snapshot and a cancel
    // that waits take that lock on the interface thread and would wait for the largest parse.
    CRssColumn::CParsedFeed parsed;
    const bool fresh = merge && m_owner && m_newContent.load() && !IsStopRequested();
    bool parseFailed = false;
    if (fresh) {
        try {
            m_owner->ParseFeedFile(parsed);
        } catch (...) {
            parseFailed = true;
        }
    }
    {
        CJobLockGuard lock(m_lock);
        // A cancel that claimed the run first has left the column idle: nothing more of this
        // run reaches it.
        if (IsStopRequested() || !m_owner || !m_owner->ClaimRunEnd())
            return;
        if (merge) {
            try {
                // A reply for an address the user has since replaced is not merged: the edit
                // wins. Its validators go in with its items (a failed parse clears them again).
                if (fresh && !AddressChanged() &&
                    (!m_hasReplyValidators ||
                     m_owner->StoreValidators(m_address, m_replyETag, m_replyLastModified))) {
                    result = parseFailed ? ResultError : m_owner->MergeFeed(parsed);
                } else {
                    m_owner->ClearNewFlags();
                    result = ResultOk;
                }
            } catch (...) {
                result = ResultError;
            }
        }
    }
    // Read elsewhere without the login: the user is told the feed moved and where to.
    if (result == ResultOk && !m_keptMove.empty()) {
        result = ResultMovedKept;
        m_resultDetail =
            "Moved for good from " + WithoutLogin(m_address) + " to " + WithoutLogin(m_keptMove);
    }
    FinishColumn(*m_owner, result, m_resultDetail);
}

bool CUpdateJob::AddressChanged() const {
    return m_owner->GetUrl() != m_address;
}

void CUpdateJob::Fetch() {
    CRssColumn& column = *m_owner;
    m_address = column.GetUrl();
    m_keptMove.clear();
    std::string address = m_address;
    HTML::DecodeEntities(address);

    HTTP::CMemoryRequest request(CreateTransport());
    PreparePageRequest(request, {column.GetETag(), column.GetLastModified(), column.GetLogin(),
                                 column.GetPassword(), true});
    request.SetStatusCallback(&OnFeedRequestStatus, StatusUser());
    // A stop ends the request at once, even while a server holds a read open.
    request.SetStopCheck([this] { return IsStopRequested(); });
    request.SetOwner(RequestOwner(column.GetId()));

    // The body is read into a pooled buffer, which goes back to the pool, with its capacity,
    // however the request ends.
    CScratchText body;
    request.Download(address, body.Get());
    if (!CheckPageStatus(request.GetStatusCode(), false))
        return; // not modified
    StoreReply(request, body.Get());
}

void CUpdateJob::StoreReply(HTTP::CMemoryRequest& request, std::string& body) {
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

    // Unpacked and converted in place: the text is the body's own buffer.
    std::string& text = body;
    try {
        UnpackReply(request, text, MakeGzipCachePath(column.GetId()));
    } catch (...) {
        file.Close();
        throw;
    }

    CharsetKind source = request.GetCharsetKind();
    if (source == CharsetAutomatic && IsValidUtf8(text))
        source = CharsetUtf8;
    const bool converts = source == CharsetKoi8r || source == CharsetUtf8 ||
                          source == CharsetIso88592 || source == CharsetIso88591;
    if (converts)
        ConvertCharset(text, source, static_cast<CharsetKind>(g_Settings.encoding));

    if (!WriteWholeFile(file, text))
        throw CUpdateFailure(ResultError);
    column.SetCharsetConverted(converts);
    if (AddressChanged())
        return;
    m_replyETag = request.GetResponseHeader("etag");
    m_replyLastModified = request.GetResponseHeader("last-modified");
    m_hasReplyValidators = true;
    m_newContent.store(true);
}

void CUpdateJob::FetchIcon() {
    CRssColumn& column = *m_owner;
    if (!TakeSiteIconTurn(column.LastIconCheck(), CurrentTime32()))
        return;
    std::string address = column.GetUrl();
    HTML::DecodeEntities(address);
    FetchSiteIcon(
        address, column.GetIconPath(), &StopWhenCancelled, StatusUser(),
        [this] { return IsStopRequested(); }, RequestOwner(column.GetId()));
}
