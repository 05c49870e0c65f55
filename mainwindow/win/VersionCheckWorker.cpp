#include "mainwindow/win/VersionCheckWorker.h"

#include "foundation/MemoryRequest.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/VersionCheck.h"

// A reserved name: until the maker publishes the file, no real host is asked.
const char* const CVersionCheckWorker::kDefaultAddress =
    "http://www.tarnwick.example/glimmerpost/gpversion.txt";

CVersionCheckWorker::CVersionCheckWorker() : m_address(kDefaultAddress) {}

CVersionCheckWorker::~CVersionCheckWorker() {
    Stop();
}

int CVersionCheckWorker::Run() {
    try {
        HTTP::CMemoryRequest request;
        request.AddHeader("Accept", "*/*");
        request.SetTimeout(15000);
        // A version text is a few lines; anything large is not one.
        request.SetMaxBodySize(64 * 1024);
        // Closing the program does not wait for the maker's server.
        request.SetStopCheck([this] { return IsStopRequested(); });
        request.Download(m_address);
        int status = request.GetStatusCode();
        if (status != 200 && status != 304)
            return 1;
        m_lines = SplitVersionLines(request.GetBody());
    } catch (...) {
        return 1;
    }
    if (!IsStopRequested() && m_frame)
        ::PostMessageA(m_frame, UWM_VERSIONCHECKED, 0, 0);
    return 0;
}
