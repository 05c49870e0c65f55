#pragma once
// The values the property sheets of RSS and plug-in columns edit: a copy taken from the column
// when the sheet opens. The pages change only the copy, so Cancel leaves the column as it was;
// OK hands the copy back in one step, after stopping an update that is under way (a running
// job must not see its column's address, filters or template change under it).
#include "columns/RssFilterRule.h"

#include <cstdint>
#include <string>
#include <vector>

class CFeedColumn;
class CRssColumn;
class CPluginColumn;

struct CFeedColumnValues {
    // General
    std::string title;
    std::string url;
    std::string login;
    std::string password;
    bool localFile = false;
    bool rssTitle = false;
    int viewMode = 2;
    // Output template
    std::string prologue;
    std::string pattern;
    std::string epilogue;
    int limit = 0;
    // Update
    int period = 0;
    bool updateOnStart = false;
    bool sound = false;
    // Filters
    std::vector<CRssFilterRule> filters;
    bool filtersModified = false;
    // Actions
    bool autosave = false;
    bool callProgram = false;
    bool sendMail = false;
    bool includeBody = false;
    std::string autosaveFile;
    std::string program;
    std::string mailAddress;
    // Archive
    bool archiveEnabled = false;
    bool archiveByRecords = true;
    int archiveDepth = 0;
    // Plug-in columns: the plug-in's own settings text.
    std::string pluginSettings;

    void ReadFrom(const CRssColumn& column);
    void ReadFrom(const CPluginColumn& column);
    // Writes every value into the column; true when the column counts as changed (title,
    // address, login, password, templates, period, the local-file flag, or the filters).
    bool ApplyTo(CRssColumn& column) const;
    // The same for a sheet that has been open a while: only the values that differ from
    // `opened` (what the column held when the sheet opened) are written, so what an update
    // changed meanwhile (an address moved by a permanent redirect, a title taken from the
    // feed, a first pattern) stays unless the user edited that value too.
    bool ApplyTo(CRssColumn& column, const CFeedColumnValues& opened) const;
    // Title, update, actions, archive and the plug-in's settings; always reports a change.
    bool ApplyTo(CPluginColumn& column) const;

private:
    // `current` with every value that differs between this and `opened` taken from this.
    CFeedColumnValues EditsOver(const CFeedColumnValues& opened,
                                const CFeedColumnValues& current) const;
    void ReadCommon(const CFeedColumn& column);
    void ApplyCommon(CFeedColumn& column) const;
};
