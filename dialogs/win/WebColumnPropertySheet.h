#pragma once
// "Feed Properties" of a web column: General, Search Templates, Output Templates, Update,
// Filters, Actions, Archive. The pages and the template dialogs edit a copy of the column;
// Run() writes the copy back only after OK (stopping an update under way first).
#include "controls/win/PropertySheetDlg.h"
#include "dialogs/FeedColumnValues.h"
#include "dialogs/win/ArchivePage.h"
#include "dialogs/win/FilterListPage.h"
#include "dialogs/win/SearchTemplatesPage.h"
#include "dialogs/win/UpdatePage.h"
#include "dialogs/win/WebActionsPage.h"
#include "dialogs/win/WebGeneralPage.h"
#include "dialogs/win/WebOutputTemplatesPage.h"

#include <memory>

class CWebColumn;

class CWebColumnPropertySheet : public CPropertySheetDlg {
public:
    explicit CWebColumnPropertySheet(const CWebColumn& column);
    ~CWebColumnPropertySheet() override;
    CWebColumn& Copy() { return *m_copy; }
    // The copy with the Update and Archive pages' values in it.
    const CWebColumn& Edited();

    // Runs the sheet; after OK writes the edits into the column. True after OK.
    static bool Run(CWebColumn& column, HWND owner);

private:
    std::unique_ptr<CWebColumn> m_copy;
    CFeedColumnValues m_values; // period, update on start, sound, archive rule
    CWebGeneralPage m_general;
    CSearchTemplatesPage m_search;
    CWebOutputTemplatesPage m_output;
    CUpdatePage m_update;
    CFilterListPage m_filters;
    CWebActionsPage m_actions;
    CArchivePage m_archive;
};
