/*
 * Builds the web column's property sheet over a clone of the column. The column-specific pages
 * edit that clone, and the original is left alone until OK. The shared Update and Archive pages
 * edit a plain CFeedColumnValues instead. ValuesOf fills it from the column when the sheet is
 * built, and Edited copies it back into the clone. Run shows the sheet modally, and only on a
 * result of 1 does it hand the edited clone to ApplyWebColumnEdits.
 */
#include "dialogs/win/WebColumnPropertySheet.h"

#include "columns/WebColumn.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/WebColumnEdits.h"
#include "resources/StringIds.h"

namespace {
CFeedColumnValues ValuesOf(const CWebColumn& column) {
    CFeedColumnValues values;
    values.period = column.GetPeriod();
    values.updateOnStart = column.GetUpdateOnStart();
    values.sound = column.GetSound();
    const CArchiveRule rule = column.GetArchiveRule();
    values.archiveEnabled = rule.enabled;
    // Records maps to true. Edited turns false back into Days.
    values.archiveByRecords = rule.type == CArchiveRule::Records;
    values.archiveDepth = rule.depth;
    return values;
}
} // namespace

// m_copy and m_values are declared before the pages, so both already exist when the pages take
// references to them.
CWebColumnPropertySheet::CWebColumnPropertySheet(const CWebColumn& column)
    : m_copy(column.Clone()), m_values(ValuesOf(column)), m_general(*m_copy), m_search(*m_copy),
      m_output(*m_copy), m_update(m_values, CUpdatePage::Web), m_filters(*m_copy),
      m_actions(*m_copy), m_archive(m_values, true, true) {
    // The output page's list is refilled whenever the search templates change, because both pages
    // show the same copy.
    m_search.SetOnChanged([this] { m_output.Refill(); });
    AddPage(&m_general);
    AddPage(&m_search);
    AddPage(&m_output);
    AddPage(&m_update);
    AddPage(&m_filters);
    AddPage(&m_actions);
    AddPage(&m_archive);
    SetActivePage(0);
    SetTitle(LoadUiString(IDS_SHEET_FEED_PROPERTIES));
}

CWebColumnPropertySheet::~CWebColumnPropertySheet() = default;

const CWebColumn& CWebColumnPropertySheet::Edited() {
    m_copy->SetPeriod(m_values.period);
    m_copy->SetUpdateOnStart(m_values.updateOnStart);
    m_copy->SetSound(m_values.sound);
    CArchiveRule rule;
    rule.enabled = m_values.archiveEnabled;
    rule.type = m_values.archiveByRecords ? CArchiveRule::Records : CArchiveRule::Days;
    rule.depth = m_values.archiveDepth;
    m_copy->SetArchiveRule(rule);
    return *m_copy;
}

bool CWebColumnPropertySheet::Run(CWebColumn& column, HWND owner) {
    CWebColumnPropertySheet sheet(column);
    if (sheet.DoModal(owner) != 1)
        return false;
    ApplyWebColumnEdits(column, sheet.Edited());
    return true;
}
