/*
 * Backs the "Interface" settings page: ReadSettings copies the settings into members, OnSetActive
 * shows them, OnKillActive reads them back when the page is left, and OnOK stores them.
 * EnableDescriptionControls enables the limit controls only where they apply, both when the page
 * is shown and each time one of the three description boxes is clicked.
 */
#include "dialogs/win/InterfaceSettingsPage.h"

#include "resources/StringIds.h"

CInterfaceSettingsPage::CInterfaceSettingsPage(CSettings& settings)
    : CSettingsPage(settings, IDD_SETTINGS_INTERFACE, IDS_PAGE_INTERFACE,
                    "::/Using Glimmerpost/Settings/interface.htm") {
    AddSpin(IDC_UI_SYMBOLS_SPIN, IDC_UI_SYMBOLS, 0, 500);
    // Symbols range from 0 to 500 and rows from 0 to 10; OnInitDialog applies the ranges.
    AddSpin(IDC_UI_ROWS_SPIN, IDC_UI_ROWS, 0, 10);
}

void CInterfaceSettingsPage::ReadSettings() {
    m_groupItems = m_settings.groupItems;
    m_unreadFirst = m_settings.unreadFirst;
    m_descShow = m_settings.descShow;
    // The limits show as set only while descriptions are shown.
    m_limitSymbols = m_descShow && m_settings.descLimitSymbols;
    m_limitRows = m_descShow && m_settings.descLimitRows;
    m_symbols = m_settings.descSymbols;
    m_rows = m_settings.descRows;
    m_sort = m_settings.sortColumns;
    m_highlight = m_settings.highlightReceived;
}

LRESULT CInterfaceSettingsPage::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    SetSpinRanges();
    return TRUE;
}

// The limit boxes follow the descriptions box, and each number field with its spin also follows
// its own limit box: with descriptions on and the symbols limit off, the symbols field and spin
// are disabled while the rows ones follow the rows box.
void CInterfaceSettingsPage::EnableDescriptionControls() const {
    const bool show = IsItemChecked(IDC_UI_DESCRIPTIONS);
    EnableItem(IDC_UI_LIMIT_SYMBOLS, show);
    EnableItem(IDC_UI_LIMIT_ROWS, show);
    const bool symbols = show && IsItemChecked(IDC_UI_LIMIT_SYMBOLS);
    const bool rows = show && IsItemChecked(IDC_UI_LIMIT_ROWS);
    EnableItem(IDC_UI_SYMBOLS, symbols);
    EnableItem(IDC_UI_SYMBOLS_SPIN, symbols);
    EnableItem(IDC_UI_ROWS, rows);
    EnableItem(IDC_UI_ROWS_SPIN, rows);
}

void CInterfaceSettingsPage::OnSetActive() {
    // The three radio buttons stand for the values 0, 1 and 2 of m_groupItems.
    CheckItem(IDC_UI_SHOW_ALL, m_groupItems == 0);
    CheckItem(IDC_UI_SHOW_UNREAD, m_groupItems == 1);
    CheckItem(IDC_UI_SHOW_NONE, m_groupItems == 2);
    CheckItem(IDC_UI_UNREAD_FIRST, m_unreadFirst);
    CheckItem(IDC_UI_DESCRIPTIONS, m_descShow);
    CheckItem(IDC_UI_LIMIT_SYMBOLS, m_limitSymbols);
    CheckItem(IDC_UI_LIMIT_ROWS, m_limitRows);
    SetItemNumber(IDC_UI_SYMBOLS, m_symbols);
    SetItemNumber(IDC_UI_ROWS, m_rows);
    CheckItem(IDC_UI_SORT, m_sort);
    CheckItem(IDC_UI_HIGHLIGHT, m_highlight);
    // Runs after the boxes are set so the enabled states match the loaded values.
    EnableDescriptionControls();
}

bool CInterfaceSettingsPage::OnKillActive() {
    // When none of the three is checked the previous value is kept.
    m_groupItems = IsItemChecked(IDC_UI_SHOW_ALL)      ? 0
                   : IsItemChecked(IDC_UI_SHOW_UNREAD) ? 1
                   : IsItemChecked(IDC_UI_SHOW_NONE)   ? 2
                                                       : m_groupItems;
    m_unreadFirst = IsItemChecked(IDC_UI_UNREAD_FIRST);
    m_descShow = IsItemChecked(IDC_UI_DESCRIPTIONS);
    m_limitSymbols = IsItemChecked(IDC_UI_LIMIT_SYMBOLS);
    m_limitRows = IsItemChecked(IDC_UI_LIMIT_ROWS);
    m_symbols = ItemNumber(IDC_UI_SYMBOLS);
    m_rows = ItemNumber(IDC_UI_ROWS);
    m_sort = IsItemChecked(IDC_UI_SORT);
    m_highlight = IsItemChecked(IDC_UI_HIGHLIGHT);
    return true;
}

LRESULT CInterfaceSettingsPage::OnCheck(WORD, WORD, HWND, bool&) {
    EnableDescriptionControls();
    return 0;
}

void CInterfaceSettingsPage::OnOK() {
    m_settings.groupItems = m_groupItems;
    m_settings.unreadFirst = m_unreadFirst;
    m_settings.descShow = m_descShow;
    m_settings.descLimitSymbols = m_limitSymbols;
    m_settings.descLimitRows = m_limitRows;
    m_settings.descSymbols = m_symbols;
    m_settings.descRows = m_rows;
    m_settings.sortColumns = m_sort;
    m_settings.highlightReceived = m_highlight;
}
