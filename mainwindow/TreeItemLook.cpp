/*
 * Computes how the trees show an entry and what they do with it: caption text and weight, the
 * image pair, sibling order, the context menu id and the tooltip, plus the parsing of text dropped
 * onto a tree. Each function branches on the entry's type first and casts feed columns to CColumn
 * for their update state, last result and times. No state is kept, so every tree gets the same
 * answer for the same entry.
 */
#include "mainwindow/TreeItemLook.h"

#include "columns/Column.h"
#include "columns/TreeEntry.h"
#include "columns/UpdateResult.h"
#include "foundation/DateTime.h"

#include <cstring>

namespace {

constexpr std::size_t kMaxDroppedText = 2048;

bool IsFeedKind(std::int32_t type) {
    return type == ENTRY_RSS_COLUMN || type == ENTRY_WEB_COLUMN;
}

const CColumn* AsColumn(const CTreeEntry& entry) {
    return dynamic_cast<const CColumn*>(&entry);
}

// 0 groups, 1 most columns, 2 aggregate columns, 3 script columns.
int SortRank(const CTreeEntry& entry) {
    switch (entry.GetType()) {
    case ENTRY_GROUP:
        return 0;
    case ENTRY_AGGREGATE_COLUMN:
        return 2;
    case ENTRY_SCRIPT_COLUMN:
        return 3;
    default:
        return 1;
    }
}

} // namespace

std::string TreeItemText(const CTreeEntry& entry) {
    std::string title = entry.GetTitle();
    if (entry.GetType() == ENTRY_SCRIPT_COLUMN)
        return title;
    // Memory folders never show an unread part: with 3 unread of 10 a column reads "News (3/10)"
    // and a memory folder "News (10)".
    int unread = entry.GetType() == ENTRY_MEMORY_FOLDER ? 0 : entry.GetUnreadCount();
    if (unread > 0)
        return title + " (" + std::to_string(unread) + "/" + std::to_string(entry.GetItemCount()) +
               ")";
    return title + " (" + std::to_string(entry.GetItemCount()) + ")";
}

bool TreeItemBold(const CTreeEntry& entry) {
    switch (entry.GetType()) {
    case ENTRY_GROUP:
        return true;
    case ENTRY_SCRIPT_COLUMN:
    case ENTRY_MEMORY_FOLDER:
        return false;
    default:
        return entry.GetUnreadCount() > 0;
    }
}

TreeItemImages TreeItemImage(const CTreeEntry& entry, int siteIcon) {
    switch (entry.GetType()) {
    case ENTRY_GROUP:
        if (entry.GetId() == -1)
            return {TREE_IMAGE_ROOT, TREE_IMAGE_ROOT};
        if (entry.IsUpdating())
            return {TREE_IMAGE_GROUP_UPDATING, TREE_IMAGE_GROUP_UPDATING_OPEN};
        return {TREE_IMAGE_GROUP, TREE_IMAGE_GROUP_OPEN};
    case ENTRY_MEMORY_FOLDER:
        return {TREE_IMAGE_MEMORY_FOLDER, TREE_IMAGE_MEMORY_FOLDER};
    case ENTRY_SCRIPT_COLUMN:
        return {TREE_IMAGE_SCRIPT, TREE_IMAGE_SCRIPT};
    case ENTRY_PLUGIN_COLUMN:
        // The plug-in's own icon; a plug-in without one looks like an aggregate column.
        if (siteIcon >= 0)
            return {siteIcon, siteIcon};
        return {TREE_IMAGE_AGGREGATE, TREE_IMAGE_AGGREGATE};
    case ENTRY_AGGREGATE_COLUMN:
        return {TREE_IMAGE_AGGREGATE, TREE_IMAGE_AGGREGATE};
    default:
        break;
    }
    bool web = entry.GetType() == ENTRY_WEB_COLUMN;
    int image = web ? TREE_IMAGE_WEB : TREE_IMAGE_RSS;
    if (const CColumn* column = AsColumn(entry)) {
        // Order of precedence: any non-idle state shows busy, then an error with a last result
        // above 1 shows failed, and only a last result of 0 or 1 lets the site icon replace the
        // plain image. An entry that is not a CColumn keeps the plain image.
        if (column->GetUpdateState() != CColumn::IDLE)
            image = web ? TREE_IMAGE_WEB_BUSY : TREE_IMAGE_RSS_BUSY;
        else if (column->HasError() && column->GetLastResult() > 1)
            image = web ? TREE_IMAGE_WEB_FAILED : TREE_IMAGE_RSS_FAILED;
        else if (siteIcon >= 0 && column->GetLastResult() <= 1)
            image = siteIcon;
    }
    return {image, image};
}

int CompareTreeEntries(const CTreeEntry& a, const CTreeEntry& b) {
    // Rank decides first: a group (0) sorts before a script column (3) whatever their titles.
    int ra = SortRank(a), rb = SortRank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    std::string ta = a.GetTitle(), tb = b.GetTitle();
    // strcmp compares bytes, so "Zeta" sorts before "alpha" ('Z' is 0x5A, 'a' 0x61); the result is
    // folded to -1, 0 or 1.
    int c = std::strcmp(ta.c_str(), tb.c_str());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int EntryMenuId(const CTreeEntry* entry, bool several) {
    if (several)
        return 218;
    if (!entry)
        return 214;
    const CColumn* column = AsColumn(*entry);
    // Only web, RSS, script and plug-in columns switch to the shared busy menu while queued or
    // running; aggregate columns and memory folders keep theirs.
    bool busy = column && column->GetUpdateState() != CColumn::IDLE;
    switch (entry->GetType()) {
    case ENTRY_GROUP:
        return 213;
    case ENTRY_WEB_COLUMN:
        return busy ? 255 : 217;
    case ENTRY_RSS_COLUMN:
        return busy ? 255 : 300;
    case ENTRY_SCRIPT_COLUMN:
        return busy ? 255 : 342;
    case ENTRY_AGGREGATE_COLUMN:
        return 397;
    case ENTRY_PLUGIN_COLUMN:
        return busy ? 255 : 414;
    case ENTRY_MEMORY_FOLDER:
        return 399;
    default:
        return 214;
    }
}

std::string DroppedText(const char* data, std::size_t size) {
    if (!data)
        return std::string();
    std::size_t length = 0;
    // Stops at `size`, at kMaxDroppedText (2048) or at the first zero byte, whichever comes first,
    // so data without a closing zero is still read within bounds.
    while (length < size && length < kMaxDroppedText && data[length] != '\0')
        ++length;
    std::string text(data, length);
    std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    // Only the first line is an address.
    std::size_t line = text.find_first_of("\r\n", first);
    text = text.substr(first, line == std::string::npos ? std::string::npos : line - first);
    text.erase(text.find_last_not_of(" \t") + 1);
    return text;
}

bool IsFeedFileAddress(const std::string& address) {
    auto endsWith = [&](const char* suffix) {
        std::size_t n = std::strlen(suffix);
        if (address.size() < n)
            return false;
        // Only ASCII capitals are lowered, so "FEED.XML" matches ".xml", while the suffixes given
        // must be lower case.
        for (std::size_t i = 0; i < n; ++i) {
            char c = address[address.size() - n + i];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            if (c != suffix[i])
                return false;
        }
        return true;
    };
    return endsWith(".rss") || endsWith(".rdf") || endsWith(".xml");
}

std::string TreeItemTooltip(const CTreeEntry& entry) {
    const CColumn* column = AsColumn(entry);
    if (!column || !IsFeedKind(entry.GetType()))
        return std::string();
    std::string text = entry.GetTitle();
    UnixTime32 last = column->GetLastUpdateTime();
    // A column never updated has no time to show (not the first second of 1970); its first
    // update is due at once.
    text += "\nLast Update: ";
    if (last != 0)
        text += FormatDateTime(last, DateFormatMDYTime12);
    text += "\nNext Update: ";
    // A period of 0 wins over any time; otherwise the next update is last plus period, e.g. last
    // 1000 and period 3600 give 4600.
    if (column->GetPeriod() == 0)
        text += "Manually";
    else if (last != 0)
        text += FormatDateTime(static_cast<UnixTime32>(last + column->GetPeriod()),
                               DateFormatMDYTime12);
    if (column->GetLastResult() != 0)
        text += "\n" + UpdateErrorPlainText(column->GetLastResult(), column->GetLastResultDetail());
    return text;
}
