#pragma once
// The directory search behind the search dialog: runs CFeedSearchJob into a list of its own
// and posts the job's stages to the dialog. Its owner keeps it until the job has ended (a
// cancelled search goes on to its end by itself), then reads the feeds found.
#include "dialogs/FeedSearchJob.h"
#include "dialogs/win/FeedSearchRun.h"

#include <atomic>

class CFeedSearchRunner : public IFeedSearchRun {
public:
    CFeedSearchRunner();
    ~CFeedSearchRunner() override;

    bool Start(const std::string& text, int searchBy, HWND notify) override;
    bool IsRunning() const override { return m_job.IsRunning(); }
    // 0 none; a failed request counts as an error in the answer (1).
    int GetErrorKind() const override;
    std::string GetFaultText() const override { return m_job.GetFaultText(); }
    void Abandon() override;

    CFeedSearchJob& Job() { return m_job; }
    // The feeds found; read once the job has ended.
    const CFeedDirectoryList& GetResults() const { return m_results; }

private:
    CFeedDirectoryList m_results; // declared first: the job ends before the list goes
    CFeedSearchJob m_job;
    std::atomic<HWND> m_notify{nullptr};
};
