#pragma once
// A column fed by a source plug-in: the plug-in's name and the settings text its option page
// made. An update runs the plug-in on the column's own job (CPluginUpdateJob); a column whose
// plug-in is not loaded ends its updates with ResultNotAvailable.
#include "columns/FeedChannel.h"
#include "columns/FeedColumn.h"
#include "columns/JobLock.h"
#include "columns/PluginUpdateJob.h"

#include <mutex>

class CPluginColumn : public CFeedColumn {
public:
    CPluginColumn() = default;
    ~CPluginColumn() override;

    std::int32_t GetType() const override { return ENTRY_PLUGIN_COLUMN; }
    // Its own column element (columns/PluginColumnXml.h).
    void WriteXml(std::string& out, int indent) const override;
    void Serialize(CArchive& ar) override;
    void Accept(CItemEventLists& lists) override;
    void Update() override;
    void OnUpdateDone(std::int32_t result) override;
    void CancelUpdate() override;

    // Folds the RSS text the plug-in returned into the column: 0, or 4 when it is no feed
    // (nothing changes then). Called by the plug-in's job under GetJobLock().
    std::int32_t MergeFeed(const std::string& text);

    std::string GetPluginName() const;
    void SetPluginName(const std::string& name);
    std::string GetPluginSettings() const;
    void SetPluginSettings(const std::string& settings);
    CFeedChannel GetChannel() const;
    CJobLock* GetJobLock() override { return &m_job.GetLock(); }

    static void RegisterKind();

private:
    void SetChannelHeader(const CFeedChannel& channel);

    mutable std::mutex m_fieldsLock;
    CFeedChannel m_channel;
    std::string m_pluginName;
    std::string m_pluginSettings;
    CPluginUpdateJob m_job;
};
