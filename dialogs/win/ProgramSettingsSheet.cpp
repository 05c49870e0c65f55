/*
 * Builds the program settings sheet: eight pages, all over one CSettings.
 */
#include "dialogs/win/ProgramSettingsSheet.h"

#include "controls/win/LanguageTable.h"
#include "resources/StringIds.h"

CProgramSettingsSheet::CProgramSettingsSheet(CSettings& settings)
    : m_general(settings), m_colors(settings), m_proxy(settings), m_mail(settings),
      m_interface(settings), m_font(settings), m_blog(settings), m_feeds(settings) {
    // Each page takes its copy of the settings before it is added, so its values are ready before
    // it can be shown.
    CSettingsPage* pages[] = {&m_general,   &m_colors, &m_proxy, &m_mail,
                              &m_interface, &m_font,   &m_blog,  &m_feeds};
    for (CSettingsPage* page : pages) {
        page->ReadSettings();
        AddPage(page);
    }
    SetActivePage(0);
    SetTitle(LoadUiString(IDS_SHEET_PROGRAM_SETTINGS));
}
