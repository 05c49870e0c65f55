#pragma once
// The platform's modeless Find dialog. Its owner learns of each request through the
// registered message FindDialogMessage() and asks FromMessage which dialog sent it. The
// dialog adds itself as a filter to the thread's message loop so its keys work.
#include "framework/win/MessageLoop.h"

#include <windows.h>
#include <commdlg.h>

#include <string>

class CFindDialog : public CMessageFilter {
public:
    CFindDialog();
    ~CFindDialog() override;
    CFindDialog(const CFindDialog&) = delete;
    CFindDialog& operator=(const CFindDialog&) = delete;

    // Shows the dialog; `flags` are FR_ flags (FR_DOWN, FR_MATCHCASE, FR_WHOLEWORD, ...).
    HWND Create(HWND owner, const std::string& findWhat, DWORD flags = FR_DOWN);
    HWND Hwnd() const { return m_hwnd; }
    // Centres the shown dialog on its owner, activates it and puts the focus in its text.
    void Present();

    static UINT FindDialogMessage();
    // The dialog behind a FindDialogMessage() notification.
    static CFindDialog* FromMessage(LPARAM lParam);

    bool IsTerminating() const { return (m_fr.Flags & FR_DIALOGTERM) != 0; }
    bool FindNext() const { return (m_fr.Flags & FR_FINDNEXT) != 0; }
    bool MatchCase() const { return (m_fr.Flags & FR_MATCHCASE) != 0; }
    bool MatchWholeWord() const { return (m_fr.Flags & FR_WHOLEWORD) != 0; }
    bool SearchDown() const { return (m_fr.Flags & FR_DOWN) != 0; }
    std::string GetFindString() const { return m_findWhat; }

    bool PreTranslateMessage(MSG* msg) override;

private:
    FINDREPLACEA m_fr;
    char m_findWhat[256];
    HWND m_hwnd = nullptr;
    CMessageLoop* m_loop = nullptr;
};
