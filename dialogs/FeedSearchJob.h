#pragma once
// Asks the feed directory, over XML-RPC on a worker thread, for feeds whose sites match a
// text: "syndic8.FindSites" gives the site ids, "syndic8.GetFeedInfo" the four fields of each,
// and every readable answer becomes a CFeedDirectoryEntry in the caller's list.
//
// The job shows nothing itself: a fault (or an unreadable answer) is kept as text, and a
// failed request is an error of its own kind with its text, for the dialog to show on its
// own thread once the job has ended. Stages are reported through a callback that runs on the
// worker. A stop request is honoured between the two calls.
#include "columns/FeedDirectoryEntry.h"
#include "foundation/Thread.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace XMLRPC {
class ArrayValue;
}

// Appends an entry for every struct of a "syndic8.GetFeedInfo" answer (other elements are
// skipped), its texts in the display code page; the number appended.
std::size_t AddFeedInfoEntries(const XMLRPC::ArrayValue& list, CFeedDirectoryList& entries);

class CFeedSearchJob : public CThread {
public:
    enum ErrorKind : int {
        ErrorNone = -1,
        ErrorNotArray = 1,   // the feed information was not an array
        ErrorEmpty = 2,      // nothing was found
        ErrorUnreadable = 3, // no entry could be read
        ErrorNetwork = 4,    // the request failed (connection, HTTP status)
    };
    enum Stage : int {
        StageFindSites = 0, // before the first request is sent
        StageFeedInfo = 1,  // before the second request is sent
        StageAnswered = 2,  // the second response has arrived
        StageReading = 3,   // with the number of feeds, before they are read
    };
    // Called on the worker: (stage, number of feeds for StageReading, else 0).
    using StageCallback = std::function<void(int stage, int count)>;
    // Called on the worker after each part of an answer arrives: (bytes so far, the answer's
    // length or 0 when the server does not give it).
    using ProgressCallback = std::function<void(std::uint64_t done, std::uint64_t total)>;

    static const char kDefaultEndpoint[];

    CFeedSearchJob();
    ~CFeedSearchJob() override;

    void SetEndpoint(const std::string& url) { m_endpoint = url; }
    const std::string& GetEndpoint() const { return m_endpoint; }
    void SetStageCallback(StageCallback callback) { m_stageCallback = std::move(callback); }
    void SetProgressCallback(ProgressCallback callback) {
        m_progressCallback = std::move(callback);
    }
    // Milliseconds for each request (connect, send, receive); 0 keeps the defaults.
    void SetTimeout(unsigned ms) { m_timeoutMs = ms; }

    // Stores the text, the kind (0 "Site Url", 1 "All Feed Fields") and the list, clears the
    // error state and starts the thread. The list must outlive the job's run; it is not to be
    // read until the job has ended.
    bool Start(const std::string& text, int kind, CFeedDirectoryList& list);

    bool IsRunning() const { return m_running.load(); }
    // Read after the job has ended.
    bool HasError() const { return m_error.load(); }
    int GetErrorKind() const { return m_errorKind.load(); }
    // The failed request's text (ErrorNetwork).
    std::string GetErrorText() const;
    // A fault or an unreadable response: its text; empty when there was none.
    std::string GetFaultText() const;

protected:
    int Run() override;

private:
    using CThread::Start;
    void Search();
    void Announce(int stage, int count = 0);
    void SetError(int kind, const std::string& text = std::string());

    std::string m_endpoint;
    StageCallback m_stageCallback;
    ProgressCallback m_progressCallback;
    unsigned m_timeoutMs = 60000;
    std::string m_text;
    int m_kind = 0;
    CFeedDirectoryList* m_list = nullptr;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_error{false};
    std::atomic<int> m_errorKind{ErrorNone};
    mutable std::mutex m_textLock;
    std::string m_errorText;
    std::string m_faultText;
};
