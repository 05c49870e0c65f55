#pragma once
// What the feed-directory search dialog needs of its search job. The job runs on its own
// worker and reports to the dialog's window by posting WM_USER+103 (progress: wParam done,
// lParam total) and WM_USER+105 (status: wParam stage 0..3, lParam result count). It never
// shows a message box. Abandon() asks the worker to stop (its flag and its request closed)
// and returns at once: the worker ends by itself and its results are dropped.
#include <windows.h>

#include <string>

constexpr UINT kSearchProgressMessage = WM_USER + 103;
constexpr UINT kSearchStatusMessage = WM_USER + 105;

class IFeedSearchRun {
public:
    virtual ~IFeedSearchRun() = default;
    // `searchBy`: 0 by site address, 1 all feed fields.
    virtual bool Start(const std::string& text, int searchBy, HWND notify) = 0;
    virtual bool IsRunning() const = 0;
    // 0 none; 1 an error in the answer; 2 or 3 an empty answer.
    virtual int GetErrorKind() const = 0;
    // The directory's fault, or why its answer could not be read; empty when there was none.
    virtual std::string GetFaultText() const = 0;
    virtual void Abandon() = 0;
};
