#pragma once
// The keyboard of a modeless dialog: a filter on the thread's message loop that passes the
// dialog's messages (and those of its controls) to IsDialogMessage, so Tab, the arrow keys,
// Enter, Escape and the mnemonics work as in a modal dialog. CDialogImpl keeps one for every
// modeless dialog it creates; other modeless windows may use it on their own.
#include "framework/win/MessageLoop.h"

class CDialogMessageFilter : public CMessageFilter {
public:
    CDialogMessageFilter() = default;
    ~CDialogMessageFilter() override { Stop(); }
    CDialogMessageFilter(const CDialogMessageFilter&) = delete;
    CDialogMessageFilter& operator=(const CDialogMessageFilter&) = delete;

    // Starts filtering for `dialog` on the calling thread's loop; false when the thread has
    // no loop (the dialog then runs without keyboard navigation).
    bool Start(HWND dialog);
    // Leaves the loop it joined, if that loop is still the thread's.
    void Stop();
    bool IsFiltering() const { return m_loop != nullptr; }

    bool PreTranslateMessage(MSG* msg) override;

private:
    HWND m_dialog = nullptr;
    CMessageLoop* m_loop = nullptr;
};
