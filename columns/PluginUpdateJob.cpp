#include "columns/PluginUpdateJob.h"

#include "columns/PluginColumn.h"
#include "columns/PluginHost.h"
#include "columns/UpdateHooks.h"
#include "columns/UpdateResult.h"

CPluginUpdateJob::~CPluginUpdateJob() {
    Stop();
}

int CPluginUpdateJob::Run() {
    if (!m_owner)
        return -1;
    try {
        PluginRef plugin = g_PluginHost.FindByName(m_owner->GetPluginName());
        if (!plugin) {
            Complete(ResultNotAvailable, nullptr);
            return -1;
        }
        const std::string settings = m_owner->GetPluginSettings();
        std::string text;
        {
            // Watched while the plug-in works; the registration ends with the call.
            CJobRegistration registration(this);
            text = plugin->RunUpdate(settings);
        }
        Complete(ResultOk, &text);
    } catch (...) {
        try {
            Complete(ResultError, nullptr);
        } catch (...) {
            return -1;
        }
    }
    return 0;
}

void CPluginUpdateJob::Complete(std::int32_t result, const std::string* text) {
    CJobLockGuard lock(m_lock);
    if (IsStopRequested() || !m_owner)
        return;
    if (text) {
        try {
            result = m_owner->MergeFeed(*text);
        } catch (...) {
            result = ResultError;
        }
    }
    try {
        m_owner->OnUpdateDone(result);
    } catch (...) {
        m_owner->CColumn::OnUpdateDone(ResultError);
    }
}
