#include "columns/PluginColumn.h"

#include "columns/ColumnJobControl.h"
#include "columns/EntryFactory.h"
#include "columns/FeedParser.h"
#include "columns/FeedUpdate.h"
#include "columns/FilterList.h"
#include "columns/ItemEventLists.h"
#include "columns/UpdateResult.h"
#include "foundation/Archive.h"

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
    CFeedChannel fresh;
    std::string encoding;
    if (!ParseFeed(fresh, encoding, text.data(), text.size()))
        return ResultParseError;
    ResolveChannelAddresses(fresh);
    SetChannelHeader(fresh);
    FoldChannelItems(*this, fresh);
    AnnounceItemList(*this);
    return ResultOk;
}

void CPluginColumn::Serialize(CArchive& ar) {
    CFeedColumn::Serialize(ar);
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
    if (ar.IsStoring())
        return;
    SetTitle(title);
    SetChannelHeader(header);
    SetPluginName(name);
    SetPluginSettings(settings);
    Recount();
}
