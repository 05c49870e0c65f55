/*
 * Implements the plug-in column. Its name, settings and channel header sit behind m_fieldsLock,
 * which the getters and setters take. An update starts the column's own job, and that job hands
 * the plug-in's RSS text to MergeFeed, which converts the text when needed and folds it into the
 * column. Serialize works on locked copies of the fields.
 */
#include "columns/PluginColumn.h"

#include "columns/ColumnJobControl.h"
#include "columns/EntryFactory.h"
#include "columns/FeedParser.h"
#include "columns/FeedUpdate.h"
#include "columns/FilterList.h"
#include "columns/ItemEventLists.h"
#include "columns/UpdateResult.h"
#include "foundation/Archive.h"
#include "foundation/Charset.h"

#include <cctype>

namespace {

// True when the text opens with an XML declaration naming UTF-8.
bool DeclaresUtf8(const std::string& text) {
    // Only a declaration at the very start counts, so a byte-order mark or a leading blank gives
    // false. Example: <?xml version='1.0' encoding="UTF-8"?> is lowered, the quote after encoding
    // is found, and the name between the quotes, utf-8, matches. Without a closing quote, substr
    // takes the rest of the declaration.
    if (text.compare(0, 5, "<?xml") != 0)
        return false;
    const std::size_t end = text.find("?>");
    if (end == std::string::npos)
        return false;
    std::string declaration = text.substr(0, end);
    for (char& c : declaration)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t at = declaration.find("encoding");
    if (at == std::string::npos)
        return false;
    const std::size_t open = declaration.find_first_of("\"'", at);
    if (open == std::string::npos)
        return false;
    const std::size_t close = declaration.find(declaration[open], open + 1);
    const std::string name = declaration.substr(open + 1, close - open - 1);
    return name == "utf-8" || name == "utf8";
}

} // namespace

CPluginColumn::~CPluginColumn() {
    // The job writes into this column until its thread has ended.
    m_job.RequestStop();
    m_job.Stop();
}

void CPluginColumn::RegisterKind() {
    CEntryFactory::Register(ENTRY_PLUGIN_COLUMN, []() -> CTreeEntry* { return new CPluginColumn; });
}

void CPluginColumn::Accept(CItemEventLists& lists) {
    lists.Offer(CItemEventLists::PLUGIN_COLUMNS, this);
}

std::string CPluginColumn::GetPluginName() const {
    std::lock_guard<std::mutex> lock(m_fieldsLock);
    return m_pluginName;
}

void CPluginColumn::SetPluginName(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_fieldsLock);
    m_pluginName = name;
}

std::string CPluginColumn::GetPluginSettings() const {
    std::lock_guard<std::mutex> lock(m_fieldsLock);
    return m_pluginSettings;
}

void CPluginColumn::SetPluginSettings(const std::string& settings) {
    std::lock_guard<std::mutex> lock(m_fieldsLock);
    m_pluginSettings = settings;
}

CFeedChannel CPluginColumn::GetChannel() const {
    std::lock_guard<std::mutex> lock(m_fieldsLock);
    CFeedChannel copy;
    // Only the header is copied, and under the lock, so later changes to the column do not reach
    // the caller's copy.
    copy.CopyHeaderFrom(m_channel);
    return copy;
}

void CPluginColumn::SetChannelHeader(const CFeedChannel& channel) {
    std::lock_guard<std::mutex> lock(m_fieldsLock);
    m_channel.CopyHeaderFrom(channel);
}

void CPluginColumn::Update() {
    CFeedColumn::Update();
    StartColumnJob(m_job, *this);
}

void CPluginColumn::OnUpdateDone(std::int32_t result) {
    // Completion notices run only for a successful update, but the base class still sees every
    // result.
    if (result == ResultOk) {
        try {
            RunCompletionNotices(*this, true);
        } catch (...) {
            // Actions and notices fail silently.
        }
    }
    CColumn::OnUpdateDone(result);
}

void CPluginColumn::CancelUpdate() {
    CancelColumnJob(m_job, *this);
}

std::int32_t CPluginColumn::MergeFeed(const std::string& text) {
    // A library that says its text is UTF-8 has it shown in the display code page, as a
    // feed's; one that says nothing hands over the code page's own bytes.
    std::string shown;
    const std::string* source = &text;
    if (DeclaresUtf8(text)) {
        shown = text;
        ConvertCharset(shown, CharsetUtf8, GetDisplayCharset());
        source = &shown;
    }
    CFeedChannel fresh;
    std::string encoding;
    // A parse failure returns before anything is set, so the column keeps its header and items.
    if (!ParseFeed(fresh, encoding, source->data(), source->size()))
        return ResultParseError;
    ResolveChannelAddresses(fresh);
    SetChannelHeader(fresh);
    FoldChannelItems(*this, fresh);
    AnnounceItemList(*this);
    return ResultOk;
}

void CPluginColumn::Serialize(CArchive& ar) {
    CFeedColumn::Serialize(ar);
    // Each field goes through its locked getter into a local that the archive either writes or
    // fills. The field order is the record's layout and must stay the same for storing and
    // loading.
    std::string title = GetOwnTitle();
    ar.String(title);
    CFeedChannel header = GetChannel();
    SerializeChannelRecord(ar, header, *this);
    SerializeFilters(ar, GetFilters());
    SerializeActionFields(ar, true, true, true);
    std::string name = GetPluginName();
    std::string settings = GetPluginSettings();
    ar.String(name);
    ar.String(settings);
    // When loading, the filled locals go back through the setters, and Recount runs once the whole
    // record has been read.
    if (ar.IsStoring())
        return;
    SetTitle(title);
    SetChannelHeader(header);
    SetPluginName(name);
    SetPluginSettings(settings);
    Recount();
}
