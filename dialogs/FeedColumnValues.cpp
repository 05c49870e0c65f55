/*
 * Copies column settings into a value object and back. ReadFrom fills the copy, with ReadCommon
 * handling the fields every feed column shares. The dialog edits the copy, and ApplyTo writes it
 * back through ApplyCommon. The two-argument ApplyTo reads the column again and merges through
 * EditsOver, so a value the user left alone keeps what an update wrote meanwhile. Each ApplyTo
 * stops a running update before it writes.
 */
#include "dialogs/FeedColumnValues.h"

#include "columns/PluginColumn.h"
#include "columns/RssColumn.h"

namespace {
// An update under way ends before its column's values change.
void StopUpdate(CColumn& column) {
    if (column.IsUpdating())
        column.CancelUpdate();
}
} // namespace

void CFeedColumnValues::ReadCommon(const CFeedColumn& column) {
    title = column.GetOwnTitle();
    viewMode = column.GetViewMode();
    period = column.GetPeriod();
    updateOnStart = column.GetUpdateOnStart();
    sound = column.GetSound();
    filters = column.GetFilters();
    // Reading starts a fresh edit: the filters are written back only after a page marks them
    // modified.
    filtersModified = false;
    autosave = column.GetAutosave();
    callProgram = column.GetCallProgram();
    sendMail = column.GetSendMail();
    includeBody = column.GetIncludeBody();
    autosaveFile = column.GetAutosaveFile();
    program = column.GetProgramPath();
    mailAddress = column.GetMailAddress();
    archiveEnabled = column.GetArchiveEnabled();
    // The archive type is kept as a flag: type 1 reads as by-records and anything else as not, and
    // ApplyCommon writes 1 or 0 back.
    archiveByRecords = column.GetArchiveType() == 1;
    archiveDepth = column.GetArchiveDepth();
}

void CFeedColumnValues::ReadFrom(const CRssColumn& column) {
    ReadCommon(column);
    url = column.GetUrl();
    login = column.GetLogin();
    password = column.GetPassword();
    localFile = column.IsLocalFile();
    rssTitle = column.GetRssTitle();
    prologue = column.GetPrologue();
    pattern = column.GetPatternText();
    epilogue = column.GetEpilogue();
    limit = column.GetMaxOccure();
}

void CFeedColumnValues::ReadFrom(const CPluginColumn& column) {
    ReadCommon(column);
    pluginSettings = column.GetPluginSettings();
}

// The view mode is not among the shared values: the RSS ApplyTo sets it, and the plug-in one
// leaves it alone.
void CFeedColumnValues::ApplyCommon(CFeedColumn& column) const {
    column.SetTitle(title);
    column.SetPeriod(period);
    column.SetUpdateOnStart(updateOnStart);
    column.SetSound(sound);
    column.SetActions(autosave, callProgram, sendMail, includeBody);
    column.SetAutosaveFile(autosaveFile);
    column.SetProgramPath(program);
    column.SetMailAddress(mailAddress);
    column.SetArchive(archiveEnabled, archiveByRecords ? 1 : 0, archiveDepth);
}

bool CFeedColumnValues::ApplyTo(CRssColumn& column) const {
    StopUpdate(column);
    // Computed before anything is written, so it compares the copy with what the column held.
    // rssTitle, the limit, the view mode, the actions and the archive settings do not count as
    // changes.
    const bool changed = title != column.GetOwnTitle() || url != column.GetUrl() ||
                         login != column.GetLogin() || password != column.GetPassword() ||
                         prologue != column.GetPrologue() || pattern != column.GetPatternText() ||
                         epilogue != column.GetEpilogue() || period != column.GetPeriod() ||
                         localFile != column.IsLocalFile() || filtersModified;
    ApplyCommon(column);
    // The local-file flag first: it decides whether the address gets a scheme.
    column.SetLocalFile(localFile);
    column.SetUrl(url);
    column.SetLogin(login);
    column.SetPassword(password);
    column.SetRssTitle(rssTitle);
    // The pattern goes through its compiler: a text that does not compile leaves the column
    // with the template it had.
    column.SetOutputTexts(prologue, column.GetPatternText(), epilogue);
    column.SetOutputPattern(pattern);
    column.SetMaxOccure(limit);
    column.SetViewMode(viewMode);
    // Unmodified filters are not written, so the rules the column holds stay as they are.
    if (filtersModified)
        column.SetFilters(filters);
    return changed;
}

CFeedColumnValues CFeedColumnValues::EditsOver(const CFeedColumnValues& opened,
                                               const CFeedColumnValues& current) const {
    CFeedColumnValues merged = current;
    // A generic lambda over pointers to members: each listed field goes into the merge only when
    // the edited copy differs from `opened`. For example, if the user left url alone (this url
    // equals opened.url) while a redirect changed the column, current.url survives.
    const auto take = [&](auto member) {
        if (this->*member != opened.*member)
            merged.*member = this->*member;
    };
    take(&CFeedColumnValues::title);
    take(&CFeedColumnValues::url);
    take(&CFeedColumnValues::login);
    take(&CFeedColumnValues::password);
    take(&CFeedColumnValues::localFile);
    take(&CFeedColumnValues::rssTitle);
    take(&CFeedColumnValues::viewMode);
    take(&CFeedColumnValues::prologue);
    take(&CFeedColumnValues::pattern);
    take(&CFeedColumnValues::epilogue);
    take(&CFeedColumnValues::limit);
    take(&CFeedColumnValues::period);
    take(&CFeedColumnValues::updateOnStart);
    take(&CFeedColumnValues::sound);
    take(&CFeedColumnValues::autosave);
    take(&CFeedColumnValues::callProgram);
    take(&CFeedColumnValues::sendMail);
    take(&CFeedColumnValues::includeBody);
    take(&CFeedColumnValues::autosaveFile);
    take(&CFeedColumnValues::program);
    take(&CFeedColumnValues::mailAddress);
    take(&CFeedColumnValues::archiveEnabled);
    take(&CFeedColumnValues::archiveByRecords);
    take(&CFeedColumnValues::archiveDepth);
    take(&CFeedColumnValues::pluginSettings);
    // Filters are not compared element by element. The modified flag decides, and when it is set
    // the edited list replaces the whole list.
    merged.filtersModified = filtersModified;
    if (filtersModified)
        merged.filters = filters;
    return merged;
}

bool CFeedColumnValues::ApplyTo(CRssColumn& column, const CFeedColumnValues& opened) const {
    // Stopped first, so that the values read below are the column's last.
    StopUpdate(column);
    CFeedColumnValues current;
    current.ReadFrom(column);
    // The merged copy then takes the one-argument path, so its change check runs against the
    // column's values as just read.
    return EditsOver(opened, current).ApplyTo(column);
}

bool CFeedColumnValues::ApplyTo(CPluginColumn& column) const {
    StopUpdate(column);
    ApplyCommon(column);
    column.SetPluginSettings(pluginSettings);
    return true;
}
