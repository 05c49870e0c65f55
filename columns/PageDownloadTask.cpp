/*
 * Run stores the listener and stop check, then Download checks the connection, fetches the
 * column's page into memory, checks its status code, decodes it and writes it to the cache. Run
 * turns each way Download can end into a status number, and the status callback reaches the task's
 * private stop check and listener through the friend struct.
 */
#include "columns/PageDownloadTask.h"

#include "columns/ConnectionCheck.h"
#include "columns/UpdateJob.h"
#include "foundation/FileHandle.h"
#include "foundation/MemoryRequest.h"

struct CPageDownloadTaskAccess {
    struct Stopped {};

    // Only the before-read and after-read notices matter. A stop throws Stopped out through the
    // request, and Run turns it into kStatusStopped; after a read, first and second go to the
    // listener as bytes received and total.
    static void OnStatus(int code, std::uintptr_t first, std::uintptr_t second, void* user) {
        auto* task = static_cast<CPageDownloadTask*>(user);
        if (code != HTTP::NotifyBeforeRead && code != HTTP::NotifyAfterRead)
            return;
        if (task->m_stopRequested && task->m_stopRequested())
            throw Stopped();
        if (code == HTTP::NotifyAfterRead && task->m_listener) {
            task->m_listener->OnBlockReceived(static_cast<std::int64_t>(first),
                                              static_cast<std::int64_t>(second));
        }
    }
};

CPageDownloadTask::CPageDownloadTask(const CWebColumn& column)
    : m_source(CWebPageSource::FromColumn(column, false)),
      m_connectionCheck(&CheckInternetConnection) {}

int CPageDownloadTask::Run(CPageDownloadListener& listener, std::function<bool()> stopRequested) {
    m_status.store(0);
    m_listener = &listener;
    m_stopRequested = std::move(stopRequested);
    int status = 0;
    // Each known exception type maps to its own status; anything else counts as
    // HTTP::ErrorConnect.
    try {
        Download(listener);
    } catch (const CPageDownloadTaskAccess::Stopped&) {
        status = kStatusStopped;
    } catch (const HTTP::CHttpExeption& e) {
        status = e.GetCode();
    } catch (const CUpdateFailure&) {
        status = kStatusWriteFailed;
    } catch (...) {
        status = HTTP::ErrorConnect;
    }
    // A stop seen after the last block still counts as a stop.
    if (status == 0 && m_stopRequested && m_stopRequested())
        status = kStatusStopped;
    m_status.store(status);
    if (status != 0) {
        // An exception from OnFailed is swallowed so the status is still returned and m_listener
        // still cleared.
        try {
            listener.OnFailed(status);
        } catch (...) {
        }
    }
    m_listener = nullptr;
    return status;
}

void CPageDownloadTask::Download(CPageDownloadListener& listener) {
    if (m_connectionCheck)
        m_connectionCheck();
    HTTP::CMemoryRequest request(CUpdateJob::CreateTransport());
    PrepareWebPageRequest(request, m_source, false);
    request.SetStatusCallback(&CPageDownloadTaskAccess::OnStatus, this);
    if (m_stopRequested)
        request.SetStopCheck(m_stopRequested);
    listener.OnRequestStarted();
    request.Download(m_source.address);
    if (!CheckWebPageStatus(request.GetStatusCode()))
        throw HTTP::CHttpExeption(HTTP::ErrorConnect); // no validators went: a 304 is wrong
    // Checked once more before writing, so a stopped download leaves the cache untouched.
    if (m_stopRequested && m_stopRequested())
        throw CPageDownloadTaskAccess::Stopped();
    CFileHandle file;
    WriteWebPage(file, DecodeWebPage(request, request.TakeBody(), m_source), m_source);
    listener.OnPageWritten();
}
