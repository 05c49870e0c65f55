#pragma once
// Downloads the version text on a worker and posts UWM_VERSIONCHECKED to the frame when it
// has it; a failed download ends the worker without a word. The lines are read by the frame
// only after the worker has been stopped (joined), so no lock is needed.
#include "foundation/WorkerThread.h"

#include <windows.h>

#include <string>
#include <vector>

class CVersionCheckWorker : public CWorkerThread {
public:
    // The address of "gpversion.txt" on the maker's server.
    static const char* const kDefaultAddress;

    CVersionCheckWorker();
    ~CVersionCheckWorker() override;

    void SetAddress(const std::string& address) { m_address = address; }
    void SetWindow(HWND frame) { m_frame = frame; }
    // Valid after the worker ended (Stop returned).
    const std::vector<std::string>& Lines() const { return m_lines; }

protected:
    int Run() override;

private:
    std::string m_address;
    HWND m_frame = nullptr;
    std::vector<std::string> m_lines;
};
