#pragma once
// "Update" for several feeds at once: one Update page (plug-in variant, no help topic). The
// command reads the period, "Update on start" and the sound from Values() after OK.
#include "controls/win/PropertySheetDlg.h"
#include "dialogs/win/UpdatePage.h"

class CUpdateIntervalSheet : public CPropertySheetDlg {
public:
    explicit CUpdateIntervalSheet(const CFeedColumnValues& start);
    CFeedColumnValues& Values() { return m_values; }

private:
    CFeedColumnValues m_values;
    CUpdatePage m_update;
};
