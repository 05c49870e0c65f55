#pragma once
// One process-wide table from event ids to listeners. Event 0 (a column's item list was
// rebuilt) is dispatched on update workers while the user-interface thread subscribes and
// unsubscribes, so every operation is locked and listeners are called on a copy of the list,
// with the lock released. Unsubscribe waits for calls of that listener that are already under
// way on other threads: once it returns, the listener is never called again and may be deleted.
//
// What is guaranteed about that wait:
// - A listener may unsubscribe itself or another listener from inside its own call: calls on
//   the unsubscribing thread are never waited for.
// - A listener called on a worker may wait for the user-interface thread (a message sent to
//   one of its windows) while that thread unsubscribes it: the thread gives the registry a
//   wait hook (SetThreadWaitHook; on Win32 ServeSentMessages) that keeps serving sent
//   messages for as long as Unsubscribe waits.
// - Not covered, and so not to be done: a listener waiting for a posted message, or for a
//   lock the unsubscribing thread holds, or two listeners on two threads unsubscribing each
//   other from inside their calls.
#include "foundation/EventListener.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

class CEventRegistry {
public:
    enum Event { ItemListRebuilt = 0 };

    CEventRegistry() = default;
    CEventRegistry(const CEventRegistry&) = delete;
    CEventRegistry& operator=(const CEventRegistry&) = delete;

    static CEventRegistry& Instance();

    // What this thread keeps doing while Unsubscribe waits for calls under way elsewhere;
    // called every few milliseconds of the wait, with no lock held. Null: just wait.
    using WaitHook = void (*)();
    static void SetThreadWaitHook(WaitHook hook);

    void Subscribe(int eventId, CEventListener* listener);
    void Unsubscribe(CEventListener* listener);
    void Dispatch(CTreeEntry* source, int eventId);
    void NotifyEntryRemoved(CTreeEntry* entry);

    // Listeners of one event in subscription order (empty when none).
    std::vector<CEventListener*> GetListeners(int eventId) const;
    bool HasEvent(int eventId) const;

private:
    struct Call {
        CEventListener* listener;
        std::thread::id thread;
    };
    bool IsSubscribed(int eventId, CEventListener* listener) const;
    // Calls one listener unless it unsubscribed since the list was copied.
    template <typename F> void CallIfSubscribed(int eventId, CEventListener* listener, F call);
    bool IsBusyElsewhere(CEventListener* listener) const;

    mutable std::mutex m_mutex;
    std::condition_variable m_idle;
    std::map<int, std::vector<CEventListener*>> m_events;
    std::vector<Call> m_calls; // calls under way, for Unsubscribe to wait on
};
