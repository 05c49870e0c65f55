#include "columns/WebDownloadJob.h"

#include "columns/ColumnJobControl.h"
#include "columns/SiteIcon.h"
#include "columns/UpdateHooks.h"
#include "columns/UpdateJob.h"
#include "columns/UpdateResult.h"
#include "columns/WebColumn.h"
#include "columns/WebPageFetch.h"
#include "foundation/MemoryRequest.h"

CWebDownloadJob::~CWebDownloadJob() {
    RequestStop();
    Stop();
}

bool CWebDownloadJob::TakeLocalFile() {
    return m_owner && m_owner->IsLocalFile();
}

void CWebDownloadJob::Complete(std::int32_t result, bool process) {
    // The page is matched between two holds of the job's lock, on copies of the templates: a
    // save and a cancel take that lock on the interface thread, and a large page takes
    // seconds to match.
    CWebPageMatch match;
    if (process && m_newContent.load()) {
        {
            CJobLockGuard lock(m_lock);
            if (IsStopRequested() || !m_owner)
                return;
            try {
                match = m_owner->PrepareMatch();
            } catch (const CUpdateFailure& e) {
                result = e.GetResult();
                process = false;
            } catch (...) {
                result = ResultError;
                process = false;
            }
        }
        if (process && !match.Run([this] { return IsStopRequested(); }))
            return;
    }
    {
        CJobLockGuard lock(m_lock);
        // A cancel that claimed the run first has left the column idle: nothing more of this
        // run reaches it.
        if (IsStopRequested() || !m_owner || !m_owner->ClaimRunEnd())
            return;
        if (process) {
            try {
                if (m_newContent.load()) {
                    m_owner->MergeMatch(match);
                    // The validators go in with the records they brought.
                    if (m_hasReplyValidators)
                        m_owner->SetValidators(m_replyETag, m_replyLastModified);
                } else {
                    // Not modified: what was new last time is not new any more.
                    std::lock_guard<std::recursive_mutex> results(m_owner->GetResultsLock());
                    for (const auto& search : m_owner->GetSearchTemplates()) {
                        for (const CWebResultRef& r : search->GetResults())
                            r->SetNew(false);
                    }
                    m_owner->Recount();
                }
            } catch (const CUpdateFailure& e) {
                result = e.GetResult();
            } catch (...) {
                result = ResultError;
            }
        }
    }
    FinishColumn(*m_owner, result, m_resultDetail);
}

void CWebDownloadJob::Fetch() {
    CWebColumn& column = *m_owner;
    const CWebPageSource source = CWebPageSource::FromColumn(column, true);
    HTTP::CMemoryRequest request(CUpdateJob::CreateTransport());
    PrepareWebPageRequest(request, source, true);
    request.SetStatusCallback(&StopWhenCancelled, StatusUser());
    request.SetStopCheck([this] { return IsStopRequested(); });
    request.SetOwner(CUpdateJob::RequestOwner(column.GetId()));

    request.Download(source.address);
    if (!CheckWebPageStatus(request.GetStatusCode()))
        return; // not modified
    WriteWebPage(OutputFile(), DecodeWebPage(request, request.TakeBody(), source), source);
    m_replyETag = request.GetResponseHeader("etag");
    m_replyLastModified = request.GetResponseHeader("last-modified");
    m_hasReplyValidators = true;
    m_newContent.store(true);
}

void CWebDownloadJob::FetchIcon() {
    CWebColumn& column = *m_owner;
    const std::string iconPath = column.GetIconPath();
    if (iconPath.empty() || !TakeSiteIconTurn(column.LastIconCheck(), CurrentTime32()))
        return;
    FetchSiteIcon(
        column.GetUrl(), iconPath, &StopWhenCancelled, StatusUser(),
        [this] { return IsStopRequested(); }, CUpdateJob::RequestOwner(column.GetId()));
}
