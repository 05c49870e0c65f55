#include "columns/PluginUpdateJob.h"

#include "columns/ColumnJobControl.h"
#include "columns/PluginColumn.h"
#include "columns/PluginHost.h"
#include "columns/UpdateHooks.h"
#include "columns/UpdateResult.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace {
// How often a waiting worker looks at its stop flag.
constexpr auto kStopPoll = std::chrono::milliseconds(50);
} // namespace

// One call of the library's `update`, shared by the worker and the thread that makes it.
struct CPluginUpdateJob::Call {
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    bool failed = false;
    std::string text;
};

CPluginUpdateJob::~CPluginUpdateJob() {
    Stop();
}

bool CPluginUpdateJob::WaitForCall(const std::shared_ptr<Call>& call) {
    std::unique_lock<std::mutex> lock(call->lock);
    while (!call->finished) {
        if (IsStopRequested())
            return false;
        call->done.wait_for(lock, kStopPoll);
    }
    return true;
}

int CPluginUpdateJob::Run() {
    if (!m_owner)
        return -1;
    try {
        // The previous update's call, when it was given up on, ends before the next begins.
        if (m_call && !WaitForCall(m_call))
            return 0;
        m_call.reset();
        PluginRef plugin = g_PluginHost.FindByName(m_owner->GetPluginName());
        if (!plugin) {
            Complete(ResultNotAvailable, nullptr);
            return -1;
        }
        auto call = std::make_shared<Call>();
        {
            // Watched while the plug-in works; the registration ends with the call.
            CJobRegistration registration(this);
            try {
                // The thread keeps the library loaded until its call has returned.
                std::thread([plugin, call, settings = m_owner->GetPluginSettings()] {
                    std::string text;
                    bool failed = false;
                    try {
                        text = plugin->RunUpdate(settings);
                    } catch (...) {
                        failed = true;
                    }
                    {
                        std::lock_guard<std::mutex> lock(call->lock);
                        call->text = std::move(text);
                        call->failed = failed;
                        call->finished = true;
                    }
                    call->done.notify_all();
                }).detach();
            } catch (const std::system_error&) {
                Complete(ResultError, nullptr);
                return -1;
            }
            m_call = call;
            if (!WaitForCall(call))
                return 0;
        }
        m_call.reset();
        if (call->failed) {
            Complete(ResultError, nullptr);
            return -1;
        }
        Complete(ResultOk, &call->text);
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
    {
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
    }
    FinishColumn(*m_owner, result);
}
