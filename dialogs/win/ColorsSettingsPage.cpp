/*
 * The two colours are kept as COLORREF values between page switches. ReadSettings converts them
 * from the settings' HTML strings, OnSetActive puts them into the pickers, OnKillActive takes them
 * back, and OnOK writes them out as HTML strings. The picker controls are subclassed once, in
 * WM_INITDIALOG, before any activation sets their colours.
 */
#include "dialogs/win/ColorsSettingsPage.h"

#include "controls/win/LanguageTable.h"
#include "foundation/Color.h"
#include "resources/DialogIds.h"
#include "resources/StringIds.h"

CColorsSettingsPage::CColorsSettingsPage(CSettings& settings)
    : CSettingsPage(settings, IDD_SETTINGS_COLORS, IDS_PAGE_COLORS,
                    ":://Using Glimmerpost/Settings/colors.htm") {}

void CColorsSettingsPage::ReadSettings() {
    m_background = HtmlToColor(m_settings.background);
    m_hot = HtmlToColor(m_settings.hotColor);
}

LRESULT CColorsSettingsPage::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    m_backgroundButton.SubclassWindow(::GetDlgItem(m_hWnd, IDC_COLORS_BACKGROUND));
    m_hotButton.SubclassWindow(::GetDlgItem(m_hWnd, IDC_COLORS_HOT));
    // Both pickers get the same two texts from the language table.
    for (CColorPickerButton* button : {&m_backgroundButton, &m_hotButton})
        button->SetTexts(LoadUiString(IDS_COLOR_AUTOMATIC), LoadUiString(IDS_COLOR_MORE));
    return TRUE;
}

void CColorsSettingsPage::OnSetActive() {
    m_backgroundButton.SetColor(m_background);
    m_hotButton.SetColor(m_hot);
}

bool CColorsSettingsPage::OnKillActive() {
    m_background = m_backgroundButton.GetColor();
    m_hot = m_hotButton.GetColor();
    // Leaving the page is never refused; the picked colours are simply kept.
    return true;
}

void CColorsSettingsPage::OnOK() {
    m_settings.background = ColorToHtml(m_background);
    m_settings.hotColor = ColorToHtml(m_hot);
}
