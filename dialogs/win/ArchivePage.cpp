/*
 * Shows and reads the archive rule of the shared feed values through UpdateControls, and checks it
 * before the values are accepted.
 */
#include "dialogs/win/ArchivePage.h"

#include "dialogs/win/UpdateControls.h"
#include "resources/StringIds.h"

CArchivePage::CArchivePage(CFeedColumnValues& values, bool withHelp, bool webColumn)
    : CSheetPage(IDD_FEED_ARCHIVE, IDS_PAGE_ARCHIVE,
                 !withHelp   ? ""
                 : webColumn ? "::/Using Glimmerpost/Web Columns/archive.htm"
                             : "::/Using Glimmerpost/RSS and Atom Columns/archive.htm"),
      m_values(values) {}

void CArchivePage::OnSetActive() {
    UpdateControls::ShowArchive(m_hWnd, m_values.archiveEnabled, m_values.archiveByRecords,
                                m_values.archiveDepth);
}

bool CArchivePage::OnKillActive() {
    UpdateControls::ReadArchive(m_hWnd, m_values.archiveEnabled, m_values.archiveByRecords,
                                m_values.archiveDepth);
    return true;
}

bool CArchivePage::CheckMoreValues(bool report) {
    std::string message;
    const int field = UpdateControls::CheckArchive(m_hWnd, message);
    // A field of 0 means every value is acceptable; otherwise RefuseField decides, reporting only
    // when asked.
    return field == 0 || RefuseField(field, message, report);
}

LRESULT CArchivePage::OnEnable(WORD, WORD, HWND, bool&) {
    // Stores the controls first, so archiveEnabled follows the check box that was just clicked.
    OnKillActive();
    UpdateControls::EnableArchive(m_hWnd, m_values.archiveEnabled);
    return 0;
}
