/*
 * Runs the About box: on init it starts both timers, hands the animation control and caption to
 * the view and fills in the information text; each tick goes to the view, and the timers are
 * killed on OK, Cancel or destroy.
 */
#include "dialogs/win/AboutDialog.h"

#include "resources/MoreDialogIds.h"

const char CAboutDialog::kCaption[] = "Glimmerpost";

CAboutDialog::CAboutDialog(std::uint32_t seed) : CDialogImpl(IDD_ABOUT), m_view(seed) {}

std::string CAboutDialog::InformationText() {
    return std::string("Glimmerpost") + " " + "2.5.3 build 646" + " " +
           "\nA news-feed reader for the desktop.";
}

LRESULT CAboutDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    CenterWindow();
    m_buttons.Attach(m_hWnd, {IDOK});
    // The flags record whether each timer was really set, so StopTimers kills only those and can
    // run twice, from OnEnd and then from OnDestroy.
    m_stepTimer = ::SetTimer(m_hWnd, kStepTimer, kStepMs, nullptr) != 0;
    m_captionTimer = ::SetTimer(m_hWnd, kCaptionTimer, kCaptionMs, nullptr) != 0;
    m_view.Attach(::GetDlgItem(m_hWnd, IDC_ABOUT_RAIN), kCaption);
    ::SetDlgItemTextA(m_hWnd, IDC_ABOUT_INFO, InformationText().c_str());
    return TRUE;
}

LRESULT CAboutDialog::OnTimer(UINT, WPARAM timerId, LPARAM, bool& handled) {
    if (timerId == kStepTimer)
        m_view.Step();
    else if (timerId == kCaptionTimer)
        m_view.StepCaption();
    else
        handled = false;
    return 0;
}

LRESULT CAboutDialog::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    StopTimers();
    handled = false;
    return 0;
}

LRESULT CAboutDialog::OnEnd(WORD, WORD id, HWND, bool&) {
    StopTimers();
    EndDialog(id);
    return 0;
}

void CAboutDialog::StopTimers() {
    if (m_stepTimer)
        ::KillTimer(m_hWnd, kStepTimer);
    if (m_captionTimer)
        ::KillTimer(m_hWnd, kCaptionTimer);
    m_stepTimer = m_captionTimer = false;
}
