#include "mainwindow/win/FrameHelp.h"

#include "columns/Settings.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/win/AboutDialog.h"
#include "dialogs/win/HelpTopic.h"
#include "dialogs/win/ProgramSettingsSheet.h"
#include "foundation/Environment.h"
#include "foundation/win/Shell.h"
#include "framework/QuestionGate.h"
#include "mainwindow/HelpLinks.h"
#include "mainwindow/VersionCheck.h"
#include "mainwindow/win/FrameAddressBox.h"
#include "mainwindow/win/FrontWindow.h"
#include "mainwindow/win/ShellLink.h"
#include "resources/StringIds.h"

namespace {

std::string ProgramPath() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length < MAX_PATH ? length : MAX_PATH);
}

} // namespace

void CFrameHelp::ApplyStartupShortcut(const std::string& startupFolder, bool wasOn) {
    // Without the Startup folder's path nothing is made or removed.
    if (startupFolder.empty())
        return;
    std::string link = startupFolder;
    if (link.back() != '\\')
        link += '\\';
    link += "Glimmerpost.lnk";
    if (g_Settings.launchOnStartup) {
        // Saving a link makes the shell (Wine's menu builder) look at it, which keeps this
        // thread waiting; a link that stands since the choice was made is left as it is.
        if (wasOn && ::GetFileAttributesA(link.c_str()) != INVALID_FILE_ATTRIBUTES)
            return;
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

void CFrameHelp::EditProgramSettings() {
    // Asked for while a dialog is open (from the tray menu): a second sheet would write its
    // copy of the settings over the first one's OK, and a sheet over another dialog would
    // change what that one shows. The open dialog comes forward instead, and the sheet opens
    // once it has closed, unless the open one is this very sheet.
    if (CQuestionGate::IsOpen()) {
        if (HWND front = FrontDialog())
            ::SetForegroundWindow(front);
        if (!m_settingsOpen && !m_settingsWaiting) {
            m_settingsWaiting = true;
            CQuestionGate::RunWhenClosed(m_host.FrameWindow(), [this] {
                m_settingsWaiting = false;
                EditProgramSettings();
            });
        }
        return;
    }
    const bool launchWasOn = g_Settings.launchOnStartup;
    CProgramSettingsSheet sheet(g_Settings);
    m_settingsOpen = true;
    const INT_PTR answer = sheet.DoModal(m_host.FrameWindow());
    m_settingsOpen = false;
    if (answer != IDOK)
        return;
    // Written now, so a crash later does not take the edits with it.
    if (!m_host.SaveSettings())
        AppMessageBox(m_host.FrameWindow(),
                      LoadUiString(IDS_SETTINGS_NOT_SAVED) + m_host.SettingsFilePath(),
                      LoadUiString(IDS_ERROR_CAPTION), MB_OK | MB_ICONEXCLAMATION);
    ApplyStartupShortcut(GetShellFolder("Startup"), launchWasOn);
    m_host.ShowSettingsChange();
}

LRESULT CFrameHelp::OnSettings(WORD, WORD, HWND, bool&) {
    EditProgramSettings();
    return 0;
}

LRESULT CFrameHelp::OnHelpTopics(WORD, WORD, HWND, bool&) {
    OpenHelpContents();
    return 0;
}

LRESULT CFrameHelp::OnAppAbout(WORD, WORD, HWND, bool&) {
    CAboutDialog dialog(static_cast<std::uint32_t>(::GetTickCount()));
    dialog.DoModal(m_host.FrameWindow());
    return 0;
}

LRESULT CFrameHelp::OnHelpKeyboard(WORD, WORD, HWND, bool&) {
    m_addressBox.OpenAddress(GetModuleFolder() + "keyboard.html");
    return 0;
}

LRESULT CFrameHelp::OnHelpWeb(WORD, WORD id, HWND, bool&) {
    OpenInBrowser(id == ID_HELP_FAQ ? kFaqAddress : kHomePageAddress);
    return 0;
}

LRESULT CFrameHelp::OnFeedback(WORD, WORD id, HWND, bool&) {
    FeedbackKind kind = FeedbackKind::BugReport;
    if (id == ID_HELP_SUGGESTIONS)
        kind = FeedbackKind::Suggestion;
    else if (id == ID_HELP_INFORMATION_REQUEST)
        kind = FeedbackKind::InformationRequest;
    const std::string mail = FeedbackMailAddress(kind, kProgramVersionText);
    ::ShellExecuteA(m_host.FrameWindow(), "open", mail.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return 0;
}
