#pragma once
// "RSS Feed Properties": General, Update, Output Templates, Filters, Actions, Archive over a
// copy of the column's values. Run() writes the copy back only after OK, and then only what
// the user changed: the column's updates may have moved or retitled it while the sheet was
// open.
#include "controls/win/PropertySheetDlg.h"
#include "dialogs/win/ActionsPage.h"
#include "dialogs/win/ArchivePage.h"
#include "dialogs/win/FeedGeneralPage.h"
#include "dialogs/win/FilterListPage.h"
#include "dialogs/win/OutputTemplatePage.h"
#include "dialogs/win/UpdatePage.h"

class CRssColumn;

class CRssColumnPropertySheet : public CPropertySheetDlg {
public:
    explicit CRssColumnPropertySheet(const CRssColumn& column);
    CFeedColumnValues& Values() { return m_values; }
    // After OK: the values edited in the sheet into the column; true when it changed.
    bool ApplyTo(CRssColumn& column) const { return m_values.ApplyTo(column, m_opened); }

    // Runs the sheet; after OK writes the values into the column. Returns whether the column
    // changed (false after Cancel).
    static bool Run(CRssColumn& column, HWND owner);

private:
    const CFeedColumnValues m_opened; // the column's values when the sheet opened
    CFeedColumnValues m_values;
    CFeedGeneralPage m_general;
    CUpdatePage m_update;
    COutputTemplatePage m_output;
    CFilterListPage m_filters;
    CActionsPage m_actions;
    CArchivePage m_archive;
};
