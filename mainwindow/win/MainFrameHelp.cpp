// Program settings (with the start-up shortcut), the help file, the keyboard page, the
// maker's pages and the feedback mails.
#include "mainwindow/win/MainFrame.h"

#include "columns/Settings.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/win/AboutDialog.h"
#include "dialogs/win/HelpTopic.h"
#include "dialogs/win/ProgramSettingsSheet.h"
#include "foundation/Environment.h"
#include "foundation/win/Shell.h"
#include "mainwindow/HelpLinks.h"
#include "mainwindow/VersionCheck.h"
#include "mainwindow/win/NotifyPopup.h"
#include "mainwindow/win/ShellLink.h"
#include "resources/StringIds.h"

namespace {

std::string ProgramPath() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length < MAX_PATH ? length : MAX_PATH);
}

} // namespace

void CMainFrame::ApplyStartupShortcut(const std::string& startupFolder) {
    // Without the Startup folder's path nothing is made or removed.
    if (startupFolder.empty())
        return;
    std::string link = startupFolder;
    if (link.back() != '\\')
        link += '\\';
    link += "Glimmerpost.lnk";
    if (g_Settings.launchOnStartup) {
        ShellLinkSpec spec;
        spec.target = ProgramPath();
        spec.workingFolder = GetModuleFolder();
        spec.iconPath = spec.target;
        spec.iconIndex = 0;
        spec.showCommand = 6;        // minimised, not active
        CreateShellLink(link, spec); // a failure leaves the program as it was
    } else {
        ::DeleteFileA(link.c_str());
    }
}

void CMainFrame::EditProgramSettings() {
    CProgramSettingsSheet sheet(g_Settings);
    if (sheet.DoModal(m_hWnd) != IDOK)
        return;
    // Written now, so a crash later does not take the edits with it.
    if (!SaveSettings())
        AppMessageBox(m_hWnd, LoadUiString(IDS_SETTINGS_NOT_SAVED) + DataFilePath("settings.xml"),
                      LoadUiString(IDS_ERROR_CAPTION), MB_OK | MB_ICONEXCLAMATION);
    ApplyStartupShortcut(GetShellFolder("Startup"));
    // The new-items window hears the silence choice at once, not only at the next start.
    if (m_notify)
        m_notify->SetOff(g_Settings.silencePopups);
    // Colours, fonts and descriptions may have changed: every view draws again.
    if (!m_layout.IsThreePanel())
        ShowInNewspaper();
    if (m_itemList.m_hWnd) {
        m_itemList.ApplyFonts();
        m_itemList.Refill();
    }
    // The encoding and the style of the page may have changed too.
    if (m_layout.IsThreePanel())
        m_preview.Render();
    m_feedsTree.ApplyFont();
    m_feedsTree.Refill();
    m_unreadTree.ApplyFont();
    if (m_unreadTabCurrent)
        m_unreadTree.Rebuild();
    m_memoriesTree.ApplyFont();
    m_memoriesTree.Fill();
}

LRESULT CMainFrame::OnSettings(WORD, WORD, HWND, bool&) {
    EditProgramSettings();
    return 0;
}

LRESULT CMainFrame::OnHelpTopics(WORD, WORD, HWND, bool&) {
    OpenHelpContents();
    return 0;
}

LRESULT CMainFrame::OnAppAbout(WORD, WORD, HWND, bool&) {
    CAboutDialog dialog(static_cast<std::uint32_t>(::GetTickCount()));
    dialog.DoModal(m_hWnd);
    return 0;
}

LRESULT CMainFrame::OnHelpKeyboard(WORD, WORD, HWND, bool&) {
    OpenAddress(GetModuleFolder() + "keyboard.html");
    return 0;
}

LRESULT CMainFrame::OnHelpWeb(WORD, WORD id, HWND, bool&) {
    OpenInBrowser(id == ID_HELP_FAQ ? kFaqAddress : kHomePageAddress);
    return 0;
}

LRESULT CMainFrame::OnFeedback(WORD, WORD id, HWND, bool&) {
    FeedbackKind kind = FeedbackKind::BugReport;
    if (id == ID_HELP_SUGGESTIONS)
        kind = FeedbackKind::Suggestion;
    else if (id == ID_HELP_INFORMATION_REQUEST)
        kind = FeedbackKind::InformationRequest;
    const std::string mail = FeedbackMailAddress(kind, kProgramVersionText);
    ::ShellExecuteA(m_hWnd, "open", mail.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return 0;
}
