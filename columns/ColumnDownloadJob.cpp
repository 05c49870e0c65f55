#include "columns/ColumnDownloadJob.h"

#include "columns/UpdateHooks.h"
#include "columns/UpdateJob.h"
#include "columns/UpdateResult.h"
#include "foundation/HttpExeption.h"
#include "foundation/HttpRequest.h"

namespace {

// Thrown from the request's notifications once a cancel asked the job to stop.
struct CCancelled {};

} // namespace

void CColumnDownloadJob::StopWhenCancelled(int code, std::uintptr_t, std::uintptr_t, void* user) {
    auto* job = static_cast<CColumnDownloadJob*>(user);
    if ((code == HTTP::NotifyBeforeRead || code == HTTP::NotifyAfterRead) && job->IsStopRequested())
        throw CCancelled();
}

int CColumnDownloadJob::Run() {
    // Whatever way the run ends, the cache file is not left open (and locked) behind it.
    struct CloseOutput {
        CFileHandle& file;
        ~CloseOutput() { file.Close(); }
    } closeOutput{OutputFile()};
    m_newContent.store(false);
    m_hasReplyValidators = false;
    m_resultDetail.clear();
    try {
        if (TakeLocalFile()) {
            // Nothing to download: the processing reads the user's file itself.
            m_newContent.store(true);
            Complete(ResultOk, true);
            return 0;
        }
        try {
            CJobRegistration registration(this);
            Fetch();
        } catch (const HTTP::CHttpExeption& e) {
            if (e.HasOwnText())
                m_resultDetail = e.GetText();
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
            FetchIcon();
        } catch (...) {
            // The icon is a nicety; its failures change nothing.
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
