#pragma once
// "Archive" for several feeds at once: one Archive page without a help topic. The command
// reads the archive rule from Values() after OK.
#include "controls/win/PropertySheetDlg.h"
#include "dialogs/win/ArchivePage.h"

class CArchivingSheet : public CPropertySheetDlg {
public:
    explicit CArchivingSheet(const CFeedColumnValues& start);
    CFeedColumnValues& Values() { return m_values; }

private:
    CFeedColumnValues m_values;
    CArchivePage m_archive;
};
