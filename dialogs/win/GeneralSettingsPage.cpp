/*
 * Backs the "General" settings page with one member per setting. ReadSettings copies the values
 * out of m_settings, OnSetActive shows them in the controls, OnKillActive reads the controls back
 * each time the page is left, and OnOK writes the members into m_settings. Edits therefore reach
 * the settings only on OK, and switching between pages keeps them. The encoding is held as a
 * position in the combo box, converted with EncodingPosition on the way in and EncodingCode on the
 * way out.
 */
#include "dialogs/win/GeneralSettingsPage.h"

#include "controls/win/LanguageTable.h"
#include "dialogs/PageMappings.h"
#include "resources/DialogIds.h"
#include "resources/StringIds.h"

CGeneralSettingsPage::CGeneralSettingsPage(CSettings& settings)
    : CSettingsPage(settings, IDD_SETTINGS_GENERAL, IDS_PAGE_GENERAL,
                    "::/Using Glimmerpost/Settings/general.htm") {
    // Registers each spin with its edit box and the range 0 to 500; SetSpinRanges in OnInitDialog
    // applies them once the dialog's controls exist.
    AddSpin(IDC_GENERAL_MARK_READ_SPIN, IDC_GENERAL_MARK_READ_SECONDS, 0, 500);
    AddSpin(IDC_GENERAL_POPUP_DELAY_SPIN, IDC_GENERAL_POPUP_DELAY, 0, 500);
}

void CGeneralSettingsPage::ReadSettings() {
    m_launch = m_settings.launchOnStartup;
    m_minimizeOnStart = m_settings.minimizeOnStart;
    m_externalBrowser = m_settings.externalBrowser;
    m_minimizeOnClose = m_settings.minimizeOnClose;
    // Kept as a combo box position so OnSetActive can select it directly with CB_SETCURSEL.
    m_encodingPosition = EncodingPosition(m_settings.encoding);
    m_markRead = m_settings.markReadEnabled;
    m_markReadSeconds = m_settings.markReadSeconds;
    m_noSounds = m_settings.silenceSound;
    m_noPopups = m_settings.silencePopups;
    m_popupTitles = m_settings.silenceTitles;
    m_popupDelay = m_settings.popupDelay;
}

LRESULT CGeneralSettingsPage::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    HWND list = ::GetDlgItem(m_hWnd, IDC_GENERAL_ENCODING);
    // The order of these six strings gives the positions that m_encodingPosition, EncodingPosition
    // and EncodingCode refer to, so inserting or moving one shifts every stored position after it.
    for (int id : {IDS_ENCODING_AUTOMATIC, IDS_ENCODING_WESTERN, IDS_ENCODING_CYRILLIC,
                   IDS_ENCODING_CENTRAL_EUROPEAN, IDS_ENCODING_BALTIC, IDS_ENCODING_ARABIC})
        ::SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadUiString(id).c_str()));
    SetSpinRanges();
    return TRUE;
}

void CGeneralSettingsPage::OnSetActive() {
    CheckItem(IDC_GENERAL_LAUNCH, m_launch);
    CheckItem(IDC_GENERAL_MINIMIZE_START, m_minimizeOnStart);
    CheckItem(IDC_GENERAL_EXTERNAL_BROWSER, m_externalBrowser);
    CheckItem(IDC_GENERAL_MINIMIZE_CLOSE, m_minimizeOnClose);
    ::SendDlgItemMessageA(m_hWnd, IDC_GENERAL_ENCODING, CB_SETCURSEL,
                          static_cast<WPARAM>(m_encodingPosition), 0);
    CheckItem(IDC_GENERAL_MARK_READ, m_markRead);
    SetItemNumber(IDC_GENERAL_MARK_READ_SECONDS, m_markReadSeconds);
    CheckItem(IDC_GENERAL_NO_SOUNDS, m_noSounds);
    CheckItem(IDC_GENERAL_NO_POPUPS, m_noPopups);
    CheckItem(IDC_GENERAL_POPUP_TITLES, m_popupTitles);
    SetItemNumber(IDC_GENERAL_POPUP_DELAY, m_popupDelay);
}

bool CGeneralSettingsPage::OnKillActive() {
    m_launch = IsItemChecked(IDC_GENERAL_LAUNCH);
    m_minimizeOnStart = IsItemChecked(IDC_GENERAL_MINIMIZE_START);
    m_externalBrowser = IsItemChecked(IDC_GENERAL_EXTERNAL_BROWSER);
    m_minimizeOnClose = IsItemChecked(IDC_GENERAL_MINIMIZE_CLOSE);
    // CB_GETCURSEL gives the selected position, which OnOK turns back into an encoding code.
    m_encodingPosition =
        static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_GENERAL_ENCODING, CB_GETCURSEL, 0, 0));
    m_markRead = IsItemChecked(IDC_GENERAL_MARK_READ);
    m_markReadSeconds = ItemNumber(IDC_GENERAL_MARK_READ_SECONDS);
    m_noSounds = IsItemChecked(IDC_GENERAL_NO_SOUNDS);
    m_noPopups = IsItemChecked(IDC_GENERAL_NO_POPUPS);
    m_popupTitles = IsItemChecked(IDC_GENERAL_POPUP_TITLES);
    m_popupDelay = ItemNumber(IDC_GENERAL_POPUP_DELAY);
    return true;
}

void CGeneralSettingsPage::OnOK() {
    m_settings.launchOnStartup = m_launch;
    m_settings.minimizeOnStart = m_minimizeOnStart;
    m_settings.externalBrowser = m_externalBrowser;
    m_settings.minimizeOnClose = m_minimizeOnClose;
    m_settings.encoding = EncodingCode(m_encodingPosition);
    m_settings.markReadEnabled = m_markRead;
    // The seconds go through MarkReadSecondsToStore rather than being stored as typed.
    m_settings.markReadSeconds = MarkReadSecondsToStore(m_markReadSeconds);
    m_settings.silenceSound = m_noSounds;
    m_settings.silencePopups = m_noPopups;
    m_settings.silenceTitles = m_popupTitles;
    m_settings.popupDelay = m_popupDelay;
}
