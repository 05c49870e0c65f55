#pragma once
// "About" (100): the character rain over the program's name and version. Timer 109 steps and
// paints the animation, timer 110 fades the caption in; both stop when the dialog closes.
#include "dialogs/win/CharRainView.h"
#include "dialogs/win/ClassicButtons.h"
#include "framework/win/DialogImpl.h"

#include <cstdint>
#include <string>

class CAboutDialog : public CDialogImpl {
public:
    static constexpr UINT kStepTimer = 109;
    static constexpr UINT kStepMs = 10;
    static constexpr UINT kCaptionTimer = 110;
    static constexpr UINT kCaptionMs = 50;
    static const char kCaption[];

    // The seed makes a run of the animation repeatable (tests); the program passes the time.
    explicit CAboutDialog(std::uint32_t seed);

    // "Glimmerpost 2.5.3 build 646 " and the second line.
    static std::string InformationText();

    bool AreTimersRunning() const { return m_stepTimer || m_captionTimer; }
    const CCharRainView& GetView() const { return m_view; }

    BEGIN_MSG_MAP(CAboutDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    MESSAGE_HANDLER(WM_TIMER, OnTimer)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    COMMAND_ID_HANDLER(IDOK, OnEnd)
    COMMAND_ID_HANDLER(IDCANCEL, OnEnd)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnTimer(UINT, WPARAM timerId, LPARAM, bool& handled);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool& handled);
    LRESULT OnEnd(WORD, WORD id, HWND, bool&);
    void StopTimers();

    CClassicButtons m_buttons;
    CCharRainView m_view;
    bool m_stepTimer = false;
    bool m_captionTimer = false;
};
