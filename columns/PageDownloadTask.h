#pragma once
// The web column editor's test download of the column's page ("Reload"): a plain GET (no
// validators, no packed reply asked for; the column's byte range kept) written into the
// column's cache as an update would. It copies what it needs from the column when made, so
// it may run on a worker that outlives the editor; it never touches the column again.
//
// Progress goes to a listener on the downloading thread. The status afterwards: 0 done,
// kStatusStopped when a stop was seen, an HTTP::ErrorCode for a failed request,
// kStatusWriteFailed when the page could not be written.
#include "columns/WebPageFetch.h"
#include "foundation/HttpExeption.h"

#include <atomic>
#include <cstdint>
#include <functional>

class CWebColumn;

class CPageDownloadListener {
public:
    virtual ~CPageDownloadListener() = default;
    virtual void OnRequestStarted() {}
    // `total` is 0 when the reply names no length.
    virtual void OnBlockReceived(std::int64_t received, std::int64_t total) {
        (void)received;
        (void)total;
    }
    virtual void OnPageWritten() {}
    // Not called for a normal end.
    virtual void OnFailed(int status) { (void)status; }
};

class CPageDownloadTask {
public:
    static constexpr int kStatusStopped = 10;
    static constexpr int kStatusWriteFailed = 11;

    explicit CPageDownloadTask(const CWebColumn& column);

    // The check made before the request (CheckInternetConnection unless replaced).
    void SetConnectionCheck(std::function<void()> check) { m_connectionCheck = std::move(check); }

    // Runs the download on the calling thread; `stopRequested` is asked before and after
    // each block read. Returns the status. No exception leaves it.
    int Run(CPageDownloadListener& listener, std::function<bool()> stopRequested);
    int GetStatus() const { return m_status.load(); }
    const CWebPageSource& Source() const { return m_source; }

private:
    void Download(CPageDownloadListener& listener);

    CWebPageSource m_source;
    std::function<void()> m_connectionCheck;
    std::function<bool()> m_stopRequested;
    CPageDownloadListener* m_listener = nullptr;
    std::atomic<int> m_status{0};

    friend struct CPageDownloadTaskAccess;
};
