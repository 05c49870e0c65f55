/*
 * Picks the address by the entry's type, then casts to the matching column class. A null entry,
 * any other type, or a cast that fails gives the empty string.
 */
#include "mainwindow/EntryAddress.h"

#include "columns/RssColumn.h"
#include "columns/ScriptColumn.h"
#include "columns/WebColumn.h"

std::string EntryPageAddress(const CTreeEntry* entry) {
    if (!entry)
        return std::string();
    switch (entry->GetType()) {
    case ENTRY_WEB_COLUMN:
        if (const auto* web = dynamic_cast<const CWebColumn*>(entry))
            return web->GetUrl();
        break;
    case ENTRY_RSS_COLUMN:
        if (const auto* rss = dynamic_cast<const CRssColumn*>(entry))
            return rss->GetChannel().GetLink();
        break;
    case ENTRY_SCRIPT_COLUMN:
        if (const auto* script = dynamic_cast<const CScriptColumn*>(entry))
            return script->GetBaseUrl();
        break;
    default:
        break;
    }
    return std::string();
}
