/*
 * The page edits a CFeedColumnValues held by reference, so the caller's struct outlives the page.
 * OnSetActive copies the values into the controls, and OnKillActive reads every one back, so the
 * struct is current each time the page is left. The view mode goes through a radio index from 0 to
 * 2.
 */
#include "dialogs/win/FeedGeneralPage.h"

#include "dialogs/PageMappings.h"
#include "resources/DialogIds.h"
#include "resources/StringIds.h"

CFeedGeneralPage::CFeedGeneralPage(CFeedColumnValues& values)
    : CSheetPage(IDD_FEED_GENERAL, IDS_PAGE_GENERAL,
                 "::/Using Glimmerpost/RSS and Atom Columns/general.htm"),
      m_values(values) {}

void CFeedGeneralPage::OnSetActive() {
    SetItemText(IDC_FEED_TITLE, m_values.title);
    CheckItem(IDC_FEED_RSS_TITLE, m_values.rssTitle);
    SetItemText(IDC_FEED_URL, m_values.url);
    CheckItem(IDC_FEED_LOCAL, m_values.localFile);
    SetItemText(IDC_FEED_LOGIN, m_values.login);
    SetItemText(IDC_FEED_PASSWORD, m_values.password);
    // An index outside 0 to 2 leaves all three radios unchecked.
    const int radio = ViewModeRadio(m_values.viewMode);
    CheckItem(IDC_FEED_VIEW_CURRENT, radio == 0);
    CheckItem(IDC_FEED_VIEW_ONE, radio == 1);
    CheckItem(IDC_FEED_VIEW_TWO, radio == 2);
}

bool CFeedGeneralPage::OnKillActive() {
    m_values.title = ItemText(IDC_FEED_TITLE);
    m_values.rssTitle = IsItemChecked(IDC_FEED_RSS_TITLE);
    m_values.url = ItemText(IDC_FEED_URL);
    m_values.localFile = IsItemChecked(IDC_FEED_LOCAL);
    m_values.login = ItemText(IDC_FEED_LOGIN);
    m_values.password = ItemText(IDC_FEED_PASSWORD);
    // With no radio checked, -1 is handed to ViewModeOfRadio.
    const int radio = IsItemChecked(IDC_FEED_VIEW_CURRENT) ? 0
                      : IsItemChecked(IDC_FEED_VIEW_ONE)   ? 1
                      : IsItemChecked(IDC_FEED_VIEW_TWO)   ? 2
                                                           : -1;
    m_values.viewMode = ViewModeOfRadio(radio);
    // Leaving the page is never refused.
    return true;
}
