#pragma once
// One update of a web column on its own worker: the page download into the cache (the
// previous page kept as the old page for the change watch), then the column's page
// processing and completion under the job's lock. A byte range is asked for when the column
// limits the download.
#include "columns/ColumnDownloadJob.h"

class CWebColumn;

class CWebDownloadJob : public CColumnDownloadJob {
public:
    CWebDownloadJob() = default;
    ~CWebDownloadJob() override;

    void SetOwner(CWebColumn* column) { m_owner = column; }

    // The page download (no processing).
    void Fetch() override;
    // The site icon, as RSS columns fetch theirs.
    void FetchIcon() override;

private:
    bool TakeLocalFile() override;
    void Complete(std::int32_t result, bool process) override;

    CWebColumn* m_owner = nullptr;
};
