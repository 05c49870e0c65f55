/*
 * Adapts CFeedSearchJob to the dialog's interface: the job fills m_results, and its stage and
 * progress callbacks, which run on the worker, post to whichever window m_notify holds at that
 * moment. Clearing m_notify, in Abandon or in the destructor, stops those posts without waiting
 * for the worker.
 */
#include "dialogs/win/FeedSearchRunner.h"

CFeedSearchRunner::CFeedSearchRunner() {
    // Bounded, so that a search left running cannot hold the program's end for long.
    m_job.SetTimeout(20000);
    m_job.SetStageCallback([this](int stage, int count) {
        if (HWND notify = m_notify.load())
            ::PostMessageA(notify, kSearchStatusMessage, static_cast<WPARAM>(stage),
                           static_cast<LPARAM>(count));
    });
    m_job.SetProgressCallback([this](std::uint64_t done, std::uint64_t total) {
        if (HWND notify = m_notify.load())
            ::PostMessageA(notify, kSearchProgressMessage, static_cast<WPARAM>(done),
                           static_cast<LPARAM>(total));
    });
}

CFeedSearchRunner::~CFeedSearchRunner() {
    m_notify = nullptr;
}

bool CFeedSearchRunner::Start(const std::string& text, int searchBy, HWND notify) {
    // Set before the job starts, so that its first callbacks already find the window.
    m_notify = notify;
    return m_job.Start(text, searchBy, m_results);
}

int CFeedSearchRunner::GetErrorKind() const {
    const int kind = m_job.GetErrorKind();
    if (kind == CFeedSearchJob::ErrorNone)
        return 0;
    // ErrorNetwork is reported as ErrorNotArray; every other nonzero kind passes through
    // unchanged.
    return kind == CFeedSearchJob::ErrorNetwork ? CFeedSearchJob::ErrorNotArray : kind;
}

void CFeedSearchRunner::Abandon() {
    m_notify = nullptr;
    m_job.RequestStop();
}
