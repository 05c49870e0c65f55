// The user-interface thread unsubscribes a listener whose call on a worker is blocked in a
// SendMessage to one of that thread's windows: with ServeSentMessages as the thread's wait
// hook the message is answered and both go on; posted messages stay queued meanwhile.
#include "foundation/EventRegistry.h"
#include "foundation/win/SentMessages.h"

#include <windows.h>

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

constexpr UINT kAsk = WM_APP + 1;
constexpr UINT kPosted = WM_APP + 2;
std::atomic<int> g_posted{0};

LRESULT CALLBACK AnswerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kAsk)
        return 42;
    if (msg == kPosted)
        g_posted.fetch_add(1);
    return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND MakeMessageWindow() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = AnswerProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "GpSentMessagesTest";
    ::RegisterClassA(&wc);
    return ::CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             wc.hInstance, nullptr);
}

struct SendsToWindow : CEventListener {
    HWND target = nullptr;
    std::atomic<bool> sending{false};
    std::atomic<LRESULT> answer{0};
    void OnEvent(CTreeEntry*) override {
        sending = true;
        answer = ::SendMessageA(target, kAsk, 0, 0);
        sending = false;
    }
    void OnEntryRemoved(CTreeEntry*) override {}
};

} // namespace

TEST(SentMessages, UnsubscribeOnTheWindowThreadAnswersAListenerSendingToIt) {
    HWND window = MakeMessageWindow();
    ASSERT_NE(window, nullptr);
    ::PostMessageA(window, kPosted, 0, 0);
    CEventRegistry registry;
    auto listener = std::make_unique<SendsToWindow>();
    listener->target = window;
    registry.Subscribe(CEventRegistry::ItemListRebuilt, listener.get());
    std::thread worker([&] { registry.Dispatch(nullptr, CEventRegistry::ItemListRebuilt); });
    while (!listener->sending.load())
        std::this_thread::yield();

    CEventRegistry::SetThreadWaitHook(&ServeSentMessages);
    registry.Unsubscribe(listener.get());
    CEventRegistry::SetThreadWaitHook(nullptr);

    EXPECT_EQ(listener->answer.load(), 42);
    EXPECT_FALSE(listener->sending.load());
    listener.reset();
    worker.join();
    // Serving sent messages left the posted one in the queue.
    EXPECT_EQ(g_posted.load(), 0);
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    EXPECT_EQ(g_posted.load(), 1);
    ::DestroyWindow(window);
}
