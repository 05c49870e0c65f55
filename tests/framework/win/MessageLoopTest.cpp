// The message loop: filters see each message before it is dispatched and can consume it;
// idle handlers run when the queue is empty; one loop per thread.
#include "framework/win/MessageLoop.h"
#include "framework/win/WindowImpl.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {
std::vector<std::string> g_events;

class CRecorder : public CWindowImpl {
public:
    DECLARE_WND_CLASS("GpLoopRecorder")
    BEGIN_MSG_MAP(CRecorder)
    MESSAGE_RANGE_HANDLER(WM_APP, WM_APP + 10, OnApp)
    END_MSG_MAP()
    LRESULT OnApp(UINT msg, WPARAM, LPARAM, bool&) {
        g_events.push_back("dispatch " + std::to_string(msg - WM_APP));
        return 0;
    }
};

class CFilter : public CMessageFilter {
public:
    explicit CFilter(std::string name, UINT consume = 0)
        : m_name(std::move(name)), m_consume(consume) {}
    bool PreTranslateMessage(MSG* msg) override {
        if (msg->message < WM_APP || msg->message > WM_APP + 10)
            return false;
        g_events.push_back(m_name + " " + std::to_string(msg->message - WM_APP));
        return msg->message == m_consume;
    }

private:
    std::string m_name;
    UINT m_consume;
};

// Posts the next message of a script each time the queue runs empty, then quits.
class CIdleScript : public CIdleHandler {
public:
    CIdleScript(HWND target, std::vector<UINT> messages)
        : m_target(target), m_messages(std::move(messages)) {}
    bool OnIdle() override {
        g_events.push_back("idle");
        if (m_next < m_messages.size())
            ::PostMessageA(m_target, m_messages[m_next++], 0, 0);
        else
            ::PostQuitMessage(7);
        return false;
    }

private:
    HWND m_target;
    std::vector<UINT> m_messages;
    size_t m_next = 0;
};
} // namespace

TEST(MessageLoop, FiltersRunBeforeDispatchAndIdleHandlersWhenTheQueueIsEmpty) {
    g_events.clear();
    CMessageLoop loop;
    EXPECT_EQ(CMessageLoop::Current(), &loop);
    CRecorder window;
    RECT rc = {0, 0, 100, 100};
    ASSERT_TRUE(window.Create(nullptr, rc, "loop", WS_OVERLAPPEDWINDOW));
    CFilter older("older");
    CFilter newer("newer", WM_APP + 2);
    loop.AddMessageFilter(&older);
    loop.AddMessageFilter(&newer);
    CIdleScript script(window, {WM_APP + 1, WM_APP + 2});
    loop.AddIdleHandler(&script);

    // Drain what window creation queued so the script starts from an empty queue.
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    g_events.clear();

    EXPECT_EQ(loop.Run(), 7);
    std::vector<std::string> expected = {"idle", "newer 1", "older 1", "dispatch 1",
                                         "idle", "newer 2", // consumed: never dispatched
                                         "idle"};
    EXPECT_EQ(g_events, expected);
    window.DestroyWindow();
}

namespace {
// Removes itself and another filter while the loop walks the list.
class CSelfRemoving : public CMessageFilter {
public:
    CSelfRemoving(CMessageLoop& loop, CMessageFilter* other) : m_loop(loop), m_other(other) {}
    bool PreTranslateMessage(MSG*) override {
        ++calls;
        m_loop.RemoveMessageFilter(this);
        m_loop.RemoveMessageFilter(m_other);
        return false;
    }
    int calls = 0;

private:
    CMessageLoop& m_loop;
    CMessageFilter* m_other;
};
} // namespace

TEST(MessageLoop, FiltersMayRemoveThemselvesWhileBeingCalled) {
    g_events.clear();
    CMessageLoop loop;
    CFilter removed("removed");
    CSelfRemoving remover(loop, &removed);
    loop.AddMessageFilter(&removed);
    loop.AddMessageFilter(&remover);
    MSG msg = {};
    msg.message = WM_APP + 3;
    EXPECT_FALSE(loop.PreTranslateMessage(&msg));
    EXPECT_FALSE(loop.PreTranslateMessage(&msg));
    EXPECT_EQ(remover.calls, 1);
    EXPECT_TRUE(g_events.empty()); // removed before its turn came
}

TEST(MessageLoop, EachThreadHasItsOwnLoop) {
    CMessageLoop outer;
    CMessageLoop* seenOnWorker = &outer;
    std::thread worker([&] { seenOnWorker = CMessageLoop::Current(); });
    worker.join();
    EXPECT_EQ(seenOnWorker, nullptr);
    {
        CMessageLoop inner;
        EXPECT_EQ(CMessageLoop::Current(), &inner);
    }
    EXPECT_EQ(CMessageLoop::Current(), &outer);
}
