// The registry's bookkeeping, and its promise under threads: after Unsubscribe returns, the
// listener is never called again (so it can be deleted at once).
#include "foundation/EventRegistry.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

namespace {

CTreeEntry* Entry(std::uintptr_t n) {
    return reinterpret_cast<CTreeEntry*>(n);
}

class Recorder : public CEventListener {
public:
    Recorder(std::string name, std::string* log) : m_name(std::move(name)), m_log(log) {}
    void OnEvent(CTreeEntry* source) override {
        *m_log +=
            m_name + ":event" + std::to_string(reinterpret_cast<std::uintptr_t>(source)) + " ";
    }
    void OnEntryRemoved(CTreeEntry* entry) override {
        *m_log +=
            m_name + ":removed" + std::to_string(reinterpret_cast<std::uintptr_t>(entry)) + " ";
    }

private:
    std::string m_name;
    std::string* m_log;
};

} // namespace

TEST(EventRegistry, SubscribeDispatchAndRemove) {
    CEventRegistry registry;
    std::string log;
    Recorder a("a", &log), b("b", &log);
    registry.Subscribe(0, &a);
    registry.Subscribe(0, &a); // a second subscription to one event is ignored
    registry.Subscribe(0, &b);
    registry.Subscribe(3, &a);
    registry.Dispatch(Entry(7), 0);
    EXPECT_EQ(log, "a:event7 b:event7 ");

    log.clear();
    registry.NotifyEntryRemoved(Entry(9)); // once per event the listener is in
    EXPECT_EQ(log, "a:removed9 b:removed9 a:removed9 ");

    log.clear();
    EXPECT_FALSE(registry.HasEvent(5));
    registry.Dispatch(Entry(1), 5);
    EXPECT_EQ(log, "");
    EXPECT_TRUE(registry.HasEvent(5));
    EXPECT_TRUE(registry.GetListeners(5).empty());

    registry.Unsubscribe(&a);
    registry.Dispatch(Entry(2), 0);
    registry.Dispatch(Entry(2), 3);
    registry.NotifyEntryRemoved(Entry(4));
    EXPECT_EQ(log, "b:event2 b:removed4 ");
    EXPECT_TRUE(registry.HasEvent(3)); // empty lists stay
}

TEST(EventRegistry, ListenerMayUnsubscribeItselfOrOthersDuringACall) {
    CEventRegistry registry;
    struct Quitter : CEventListener {
        CEventRegistry* registry = nullptr;
        CEventListener* other = nullptr;
        int calls = 0;
        void OnEvent(CTreeEntry*) override {
            ++calls;
            registry->Unsubscribe(this);
            if (other)
                registry->Unsubscribe(other);
        }
        void OnEntryRemoved(CTreeEntry*) override { ++calls; }
    } first, second;
    first.registry = second.registry = &registry;
    first.other = &second;
    registry.Subscribe(0, &first);
    registry.Subscribe(0, &second);
    registry.Dispatch(nullptr, 0); // the copy still lists second, which must not be called
    registry.Dispatch(nullptr, 0);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
}

TEST(EventRegistry, NoCallAfterUnsubscribeUnderThreads) {
    CEventRegistry registry;
    struct Counted : CEventListener {
        std::atomic<bool> subscribed{false};
        std::atomic<int>* lateCalls = nullptr;
        std::atomic<int>* calls = nullptr;
        void Hit() {
            calls->fetch_add(1);
            if (!subscribed.load())
                lateCalls->fetch_add(1);
            std::this_thread::yield(); // widen the window in which Unsubscribe could race
        }
        void OnEvent(CTreeEntry*) override { Hit(); }
        void OnEntryRemoved(CTreeEntry*) override { Hit(); }
    };
    std::atomic<int> lateCalls{0}, calls{0};
    std::atomic<bool> stop{false};

    // One listener stays for the whole run, so the test can wait until the dispatchers are
    // really running before the owners start: on a busy machine they may otherwise not get a
    // turn at all, and the race below would never be exercised.
    std::atomic<int> steadyLate{0}, steadyCalls{0};
    Counted steady;
    steady.lateCalls = &steadyLate;
    steady.calls = &steadyCalls;
    steady.subscribed = true;
    registry.Subscribe(0, &steady);

    std::vector<std::thread> dispatchers;
    for (int t = 0; t < 3; ++t) {
        dispatchers.emplace_back([&, t] {
            while (!stop.load()) {
                if (t == 2)
                    registry.NotifyEntryRemoved(nullptr);
                else
                    registry.Dispatch(nullptr, t);
            }
        });
    }
    while (steadyCalls.load() == 0)
        std::this_thread::yield();
    std::vector<std::thread> owners;
    for (int t = 0; t < 2; ++t) {
        owners.emplace_back([&, t] {
            for (int round = 0; round < 400; ++round) {
                auto listener = std::make_unique<Counted>();
                listener->lateCalls = &lateCalls;
                listener->calls = &calls;
                listener->subscribed = true;
                registry.Subscribe(t, listener.get());
                registry.Subscribe(1 - t, listener.get());
                std::this_thread::yield();
                registry.Unsubscribe(listener.get());
                listener->subscribed = false;
                // Deleting it now is the point: the sanitizer reports any late call.
            }
        });
    }
    for (auto& t : owners)
        t.join();
    stop = true;
    for (auto& t : dispatchers)
        t.join();
    EXPECT_EQ(lateCalls.load(), 0);
    registry.Unsubscribe(&steady);
    EXPECT_TRUE(registry.GetListeners(0).empty());
    EXPECT_TRUE(registry.GetListeners(1).empty());
}

namespace {

// A stand-in for the user-interface thread's message queue: a worker posts a request and
// waits for the answer, which only the owning thread gives (in its wait hook).
struct Mailbox {
    std::mutex mutex;
    std::condition_variable changed;
    bool requested = false;
    bool answered = false;
    int served = 0;

    void AskAndWait() {
        std::unique_lock<std::mutex> lock(mutex);
        requested = true;
        changed.notify_all();
        changed.wait(lock, [&] { return answered; });
    }
    void Serve() {
        std::lock_guard<std::mutex> lock(mutex);
        if (requested && !answered) {
            answered = true;
            ++served;
            changed.notify_all();
        }
    }
    void WaitForRequest() {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return requested; });
    }
};
Mailbox g_mailbox;

void ServeMailbox() {
    g_mailbox.Serve();
}

} // namespace

TEST(EventRegistry, UnsubscribingThreadServesAListenerThatWaitsForIt) {
    // The worker's listener waits for this thread while this thread unsubscribes it. Without
    // the wait hook each would wait for the other for ever.
    CEventRegistry registry;
    struct WaitsForOwner : CEventListener {
        std::atomic<bool> inCall{false};
        std::atomic<bool> finished{false};
        void OnEvent(CTreeEntry*) override {
            inCall = true;
            g_mailbox.AskAndWait();
            finished = true;
            inCall = false;
        }
        void OnEntryRemoved(CTreeEntry*) override {}
    };
    auto listener = std::make_unique<WaitsForOwner>();
    registry.Subscribe(CEventRegistry::ItemListRebuilt, listener.get());
    std::thread worker([&] { registry.Dispatch(nullptr, CEventRegistry::ItemListRebuilt); });
    g_mailbox.WaitForRequest(); // the call is under way and waiting for us

    CEventRegistry::SetThreadWaitHook(&ServeMailbox);
    registry.Unsubscribe(listener.get());
    CEventRegistry::SetThreadWaitHook(nullptr);

    // Unsubscribe returned only after the call ended, and the call got its answer here.
    EXPECT_TRUE(listener->finished.load());
    EXPECT_FALSE(listener->inCall.load());
    EXPECT_EQ(g_mailbox.served, 1);
    listener.reset();
    worker.join();
    EXPECT_TRUE(registry.GetListeners(CEventRegistry::ItemListRebuilt).empty());
}

TEST(EventRegistry, InstanceIsOneObject) {
    EXPECT_EQ(&CEventRegistry::Instance(), &CEventRegistry::Instance());
}
