#pragma once
// "RSS Feed Properties": General, Update, Output Templates, Filters, Actions, Archive over a
// copy of the column's values. Run() writes the copy back only after OK.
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

    // Runs the sheet; after OK writes the values into the column. Returns whether the column
    // changed (false after Cancel).
    static bool Run(CRssColumn& column, HWND owner);

private:
    CFeedColumnValues m_values;
    CFeedGeneralPage m_general;
    CUpdatePage m_update;
    COutputTemplatePage m_output;
    CFilterListPage m_filters;
    CActionsPage m_actions;
    CArchivePage m_archive;
};
