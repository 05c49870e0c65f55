#include "dialogs/WebColumnEdits.h"

#include "columns/WebColumn.h"

#include <fstream>
#include <sstream>

void ApplyWebColumnEdits(CWebColumn& column, const CWebColumn& edited) {
    if (&column == &edited)
        return;
    if (column.IsUpdating())
        column.CancelUpdate();
    // What the sheet's pages edit, and nothing else: the records, counters, times, result and
    // validators are the updates' (one may have finished while the sheet was open).
    column.SetTitle(edited.GetOwnTitle());
    column.SetViewMode(edited.GetViewMode());
    // The local-file flag first: it decides whether the address gets a scheme. A new address
    // drops the validators, which answer for the address they came from.
    column.SetLocalFile(edited.IsLocalFile());
    column.SetUrl(edited.GetUrl());
    column.SetLogin(edited.GetLogin());
    column.SetPassword(edited.GetPassword());
    column.SetCharset(edited.GetCharset());
    column.SetBandwidth(edited.GetBandwidth());
    column.SetRange(edited.GetRangeOn(), edited.GetRangeLimit());
    column.TakeTemplatesFrom(edited);
    column.SetPeriod(edited.GetPeriod());
    column.SetUpdateOnStart(edited.GetUpdateOnStart());
    column.SetSound(edited.GetSound());
    column.SetFilters(edited.GetFilters());
    column.SetActions(edited.GetAutosave(), edited.GetCallProgram(), edited.GetSendMail(),
                      edited.GetIncludeBody(), edited.GetOnlyNew(), edited.GetAlways());
    column.SetAutosaveFile(edited.GetAutosaveFile());
    column.SetProgramPath(edited.GetProgramPath());
    column.SetMailAddress(edited.GetMailAddress());
    column.SetArchiveRule(edited.GetArchiveRule());
}

std::string ReadColumnPage(const CWebColumn& column) {
    std::ifstream file(column.IsLocalFile() ? column.GetUrl() : column.GetCachePath(),
                       std::ios::binary);
    if (!file)
        return std::string();
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
