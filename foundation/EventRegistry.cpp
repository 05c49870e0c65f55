/*
 * Keeps the process-wide table from event ids to listeners, behind one mutex. Dispatch and
 * NotifyEntryRemoved copy the lists and call each listener through CallIfSubscribed. That records
 * the call in m_calls with its thread and removes it afterwards. Unsubscribe removes the listener
 * and then waits on m_idle until no other thread has a recorded call of it.
 */
#include "foundation/EventRegistry.h"

#include <algorithm>
#include <chrono>

namespace {
// Each thread has its own hook; a thread that never sets one waits without serving anything.
thread_local CEventRegistry::WaitHook t_waitHook = nullptr;
// How long Unsubscribe waits between two turns of the thread's wait hook.
constexpr std::chrono::milliseconds kHookInterval{2};
} // namespace

void CEventRegistry::SetThreadWaitHook(WaitHook hook) {
    t_waitHook = hook;
}

CEventRegistry& CEventRegistry::Instance() {
    static CEventRegistry registry;
    return registry;
}

void CEventRegistry::Subscribe(int eventId, CEventListener* listener) {
    if (!listener)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // operator[] creates the id's list on first use, and a listener already in the list is not
    // added twice.
    std::vector<CEventListener*>& list = m_events[eventId];
    if (std::find(list.begin(), list.end(), listener) == list.end())
        list.push_back(listener);
}

bool CEventRegistry::IsBusyElsewhere(CEventListener* listener) const {
    std::thread::id self = std::this_thread::get_id();
    // Calls recorded by the asking thread are left out, so a listener that unsubscribes from
    // inside its own call does not wait for itself.
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [&](const Call& c) { return c.listener == listener && c.thread != self; });
}

void CEventRegistry::Unsubscribe(CEventListener* listener) {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (auto& event : m_events) {
        std::vector<CEventListener*>& list = event.second;
        auto it = std::find(list.begin(), list.end(), listener);
        if (it != list.end())
            list.erase(it);
    }
    // A listener that unsubscribes from inside its own call would wait for itself; calls on
    // this thread are therefore not waited for.
    const WaitHook hook = t_waitHook;
    if (!hook) {
        m_idle.wait(lock, [&] { return !IsBusyElsewhere(listener); });
        return;
    }
    // The call under way may itself be waiting for this thread: keep serving it.
    while (IsBusyElsewhere(listener)) {
        // The wait returns true once no other thread has a call under way. Otherwise the hook runs
        // with the lock released, so the awaited call can lock the registry and finish.
        if (m_idle.wait_for(lock, kHookInterval, [&] { return !IsBusyElsewhere(listener); }))
            break;
        lock.unlock();
        hook();
        lock.lock();
    }
}

bool CEventRegistry::IsSubscribed(int eventId, CEventListener* listener) const {
    auto event = m_events.find(eventId);
    if (event == m_events.end())
        return false;
    const std::vector<CEventListener*>& list = event->second;
    return std::find(list.begin(), list.end(), listener) != list.end();
}

template <typename F>
void CEventRegistry::CallIfSubscribed(int eventId, CEventListener* listener, F call) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!IsSubscribed(eventId, listener))
            return;
        // The call is recorded under the same lock as the check. An Unsubscribe that removes the
        // listener after this point therefore sees the call and waits for it.
        m_calls.push_back({listener, std::this_thread::get_id()});
    }
    // The destructor also runs when the call throws. It removes one record of this listener on
    // this thread, so nested calls each remove their own, and it wakes every waiting Unsubscribe.
    struct Done {
        CEventRegistry& registry;
        CEventListener* listener;
        ~Done() {
            std::lock_guard<std::mutex> lock(registry.m_mutex);
            std::thread::id self = std::this_thread::get_id();
            auto it =
                std::find_if(registry.m_calls.begin(), registry.m_calls.end(), [&](const Call& c) {
                    return c.listener == listener && c.thread == self;
                });
            if (it != registry.m_calls.end())
                registry.m_calls.erase(it);
            registry.m_idle.notify_all();
        }
    } done{*this, listener};
    call(listener);
}

void CEventRegistry::Dispatch(CTreeEntry* source, int eventId) {
    std::vector<CEventListener*> listeners;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The copy lets listeners subscribe or unsubscribe during their calls. operator[] adds an
        // empty list for an id seen for the first time.
        listeners = m_events[eventId];
    }
    for (CEventListener* listener : listeners)
        CallIfSubscribed(eventId, listener, [&](CEventListener* l) { l->OnEvent(source); });
}

void CEventRegistry::NotifyEntryRemoved(CTreeEntry* entry) {
    std::map<int, std::vector<CEventListener*>> events;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        events = m_events;
    }
    for (const auto& event : events) {
        // A listener subscribed to several events is told about the removal once for each of them.
        for (CEventListener* listener : event.second)
            CallIfSubscribed(event.first, listener,
                             [&](CEventListener* l) { l->OnEntryRemoved(entry); });
    }
}

std::vector<CEventListener*> CEventRegistry::GetListeners(int eventId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto event = m_events.find(eventId);
    return event == m_events.end() ? std::vector<CEventListener*>() : event->second;
}

bool CEventRegistry::HasEvent(int eventId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events.count(eventId) != 0;
}
