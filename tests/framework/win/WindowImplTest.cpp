// Our window base: message maps route to handlers, chaining, default processing, subclassing
// and superclassing, reflected owner-draw requests, and the final-message hook.
#include "framework/win/WindowImpl.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {
const UINT kRangeFirst = WM_APP + 10;
const UINT kRangeLast = WM_APP + 20;

// A member object with its own map, chained from the window.
class CLogger : public CMessageMap {
public:
    // Messages this map handled, in order.
    std::vector<UINT> seen;
    BEGIN_MSG_MAP(CLogger)
    MESSAGE_HANDLER(WM_APP + 2, OnApp2)
    END_MSG_MAP()
    LRESULT OnApp2(UINT msg, WPARAM, LPARAM, bool&) {
        seen.push_back(msg);
        // 202 lets a test tell this map answered and not another.
        return 202;
    }
};

class CBaseWindow : public CWindowImpl {
public:
    DECLARE_WND_CLASS("GpTestBaseWindow")
    BEGIN_MSG_MAP(CBaseWindow)
    MESSAGE_HANDLER(WM_APP + 3, OnApp3)
    END_MSG_MAP()
    LRESULT OnApp3(UINT, WPARAM, LPARAM, bool&) { return 303; }
};

// Derived window whose map is searched in order: its own entries, then the logger member's map,
// then the base class map.
class CTestWindow : public CBaseWindow {
public:
    DECLARE_WND_CLASS("GpTestWindow")
    std::vector<std::string> log;
    CLogger logger;
    bool finalCalled = false;

    BEGIN_MSG_MAP(CTestWindow)
    MESSAGE_HANDLER(WM_APP + 1, OnApp1)
    MESSAGE_HANDLER(WM_APP + 4, OnPassOn)
    MESSAGE_HANDLER(WM_APP + 5, OnThrow)
    MESSAGE_RANGE_HANDLER(kRangeFirst, kRangeLast, OnRange)
    COMMAND_ID_HANDLER(100, OnCommand100)
    COMMAND_HANDLER(101, EN_CHANGE, OnCommand101Change)
    COMMAND_RANGE_HANDLER(200, 210, OnCommandRange)
    NOTIFY_HANDLER(300, NM_CLICK, OnNotify300Click)
    NOTIFY_CODE_HANDLER(NM_DBLCLK, OnNotifyDblClk)
    CHAIN_MSG_MAP_MEMBER(logger)
    CHAIN_MSG_MAP(CBaseWindow)
    END_MSG_MAP()

    LRESULT OnApp1(UINT, WPARAM wParam, LPARAM lParam, bool&) {
        // Returns the sum of its parameters, so sending 3 and 4 gives 7.
        return static_cast<LRESULT>(wParam + lParam);
    }
    LRESULT OnPassOn(UINT, WPARAM, LPARAM, bool& handled) {
        log.push_back("passon");
        // Clearing handled lets the message go on past this entry; with nothing else taking it the
        // default procedure answers and 999 is dropped.
        handled = false;
        return 999;
    }
    LRESULT OnThrow(UINT, WPARAM, LPARAM, bool&) { throw std::runtime_error("handler failed"); }
    LRESULT OnRange(UINT msg, WPARAM, LPARAM, bool&) {
        log.push_back("range " + std::to_string(msg - kRangeFirst));
        return 1;
    }
    LRESULT OnCommand100(WORD code, WORD id, HWND, bool&) {
        log.push_back("cmd " + std::to_string(id) + " " + std::to_string(code));
        return 0;
    }
    LRESULT OnCommand101Change(WORD, WORD, HWND, bool&) {
        log.push_back("cmd 101 change");
        return 0;
    }
    LRESULT OnCommandRange(WORD, WORD id, HWND, bool&) {
        log.push_back("cmdrange " + std::to_string(id));
        return 0;
    }
    LRESULT OnNotify300Click(int id, NMHDR*, bool&) {
        log.push_back("notify " + std::to_string(id) + " click");
        return 31;
    }
    LRESULT OnNotifyDblClk(int id, NMHDR*, bool&) {
        log.push_back("dblclk " + std::to_string(id));
        return 32;
    }
    // Records that the final message arrived, checked after DestroyWindow.
    void OnFinalMessage(HWND) override { finalCalled = true; }
};

// Sends a WM_NOTIFY with no source window, putting the id in both wParam and idFrom.
LRESULT Notify(HWND hwnd, UINT_PTR id, UINT code) {
    NMHDR header = {nullptr, id, code};
    return ::SendMessageA(hwnd, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&header));
}

// Builds a RECT from position and size: Rect(50, 50, 300, 200) ends at 350 and 250.
RECT Rect(int x, int y, int cx, int cy) {
    RECT rc = {x, y, x + cx, y + cy};
    return rc;
}
} // namespace

TEST(WindowImpl, MessageMapRoutesToHandlersAndChains) {
    CTestWindow window;
    ASSERT_TRUE(window.Create(nullptr, Rect(0, 0, 200, 100), "map", WS_OVERLAPPEDWINDOW));
    // FromHandle finds the object bound to a window handle.
    EXPECT_EQ(CWindowImpl::FromHandle(window), &window);

    EXPECT_EQ(window.SendMessage(WM_APP + 1, 3, 4), 7);
    EXPECT_EQ(window.SendMessage(WM_APP + 2), 202); // member map
    EXPECT_EQ(window.SendMessage(WM_APP + 3), 303); // base class map
    window.SendMessage(kRangeFirst + 5);
    // One past the last id of the range is not taken and logs nothing.
    window.SendMessage(kRangeLast + 1); // outside the range: default processing
    window.SendMessage(WM_COMMAND, MAKEWPARAM(100, 0));
    window.SendMessage(WM_COMMAND, MAKEWPARAM(101, EN_KILLFOCUS)); // wrong code: not taken
    window.SendMessage(WM_COMMAND, MAKEWPARAM(101, EN_CHANGE));
    window.SendMessage(WM_COMMAND, MAKEWPARAM(205, BN_CLICKED));
    // 211 lies outside 200 to 210, so it logs nothing.
    window.SendMessage(WM_COMMAND, MAKEWPARAM(211, BN_CLICKED));
    EXPECT_EQ(Notify(window, 300, NM_CLICK), 31);
    EXPECT_EQ(Notify(window, 301, NM_DBLCLK), 32);
    // NOTIFY_HANDLER needs both id 300 and NM_CLICK; 301 with NM_CLICK matches neither entry, so
    // the default procedure's 0 comes back.
    EXPECT_EQ(Notify(window, 301, NM_CLICK), 0);

    std::vector<std::string> expected = {"range 5",      "cmd 100 0",        "cmd 101 change",
                                         "cmdrange 205", "notify 300 click", "dblclk 301"};
    EXPECT_EQ(window.log, expected);
    EXPECT_EQ(window.logger.seen, std::vector<UINT>{WM_APP + 2});
    window.DestroyWindow();
    EXPECT_TRUE(window.finalCalled);
    // Once destroyed the object keeps no handle.
    EXPECT_EQ(window.m_hWnd, nullptr);
}

TEST(WindowImpl, UnhandledAndThrowingHandlersGetTheDefaultProcessing) {
    CTestWindow window;
    ASSERT_TRUE(window.Create(nullptr, Rect(0, 0, 200, 100), "before", WS_OVERLAPPEDWINDOW));
    // A handler that passes the message on: the default procedure answers (0 for WM_APP).
    EXPECT_EQ(window.SendMessage(WM_APP + 4), 0);
    EXPECT_EQ(window.log, std::vector<std::string>{"passon"});
    // A handler that throws does not unwind through the window procedure, and is reported.
    std::vector<HandlerFailure> failures;
    // The hook receives a HandlerFailure for each handler that throws; the previous hook is kept
    // so it can be put back.
    HandlerFailureHook previous =
        SetHandlerFailureHook([&](const HandlerFailure& f) { failures.push_back(f); });
    // The throwing handler still leaves the caller with the default answer, 0 for WM_APP.
    EXPECT_EQ(window.SendMessage(WM_APP + 5), 0);
    SetHandlerFailureHook(previous);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].hwnd, window.m_hWnd);
    EXPECT_EQ(failures[0].message, static_cast<UINT>(WM_APP + 5));
    EXPECT_EQ(failures[0].what, "handler failed");
    // Messages the map does not list reach DefWindowProc.
    window.SetWindowText("after");
    EXPECT_EQ(window.GetWindowText(), "after");
    window.DestroyWindow();
}

namespace {
// Deletes itself when its window is gone, from inside one of its own handlers.
class CSelfDeleting : public CWindowImpl {
public:
    explicit CSelfDeleting(bool* deleted) : m_deleted(deleted) {}
    ~CSelfDeleting() override { *m_deleted = true; }
    BEGIN_MSG_MAP(CSelfDeleting)
    MESSAGE_HANDLER(WM_APP, OnClose)
    END_MSG_MAP()
    LRESULT OnClose(UINT, WPARAM, LPARAM, bool&) {
        // The window is destroyed while this handler is still running, and the object is deleted
        // only after the outermost handler returns.
        DestroyWindow();
        // Still inside our own message: the object must be alive here.
        EXPECT_FALSE(*m_deleted);
        return 5;
    }
    // The object owns itself: it is deleted with its window.
    void OnFinalMessage(HWND) override { delete this; }

private:
    bool* m_deleted;
};
} // namespace

TEST(WindowImpl, FinalMessageWaitsForTheOutermostHandler) {
    bool deleted = false;
    auto* window = new CSelfDeleting(&deleted);
    HWND hwnd = window->Create(nullptr, Rect(0, 0, 100, 100), "self", WS_OVERLAPPEDWINDOW);
    ASSERT_TRUE(hwnd);
    // The handler's 5 still comes back, after which the object has been deleted and the window is
    // gone.
    EXPECT_EQ(::SendMessageA(hwnd, WM_APP, 0, 0), 5);
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(::IsWindow(hwnd));
}

namespace {
// An owner-drawn button that draws itself from the reflected request.
class COwnerDrawButton : public CWindowImpl {
public:
    int drawRequests = 0;
    UINT lastCtlType = 0;
    BEGIN_MSG_MAP(COwnerDrawButton)
    MESSAGE_HANDLER(Reflected(WM_DRAWITEM), OnDrawItem)
    REFLECTED_COMMAND_CODE_HANDLER(BN_CLICKED, OnClicked)
    END_MSG_MAP()
    int clicks = 0;
    // Draws the button black, so a missing reflection would show as the button's own look.
    LRESULT OnDrawItem(UINT, WPARAM, LPARAM lParam, bool&) {
        auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        ++drawRequests;
        lastCtlType = item->CtlType;
        ::FillRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        return TRUE;
    }
    LRESULT OnClicked(WORD, WORD, HWND, bool&) {
        ++clicks;
        return 0;
    }
};

// Parent whose own command entry comes before REFLECT_NOTIFICATIONS, so command 11 is the parent's
// and other notifications go back to the child that sent them.
class CParentWindow : public CWindowImpl {
public:
    DECLARE_WND_CLASS("GpTestParent")
    int parentCommands = 0;
    BEGIN_MSG_MAP(CParentWindow)
    COMMAND_ID_HANDLER(11, OnOwnCommand)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()
    LRESULT OnOwnCommand(WORD, WORD, HWND, bool&) {
        ++parentCommands;
        return 0;
    }
};

void Pump() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}
} // namespace

TEST(WindowImpl, SubclassedOwnerDrawnControlReceivesItsReflectedDrawRequest) {
    CParentWindow parent;
    ASSERT_TRUE(
        parent.Create(nullptr, Rect(50, 50, 300, 200), "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    HWND button = ::CreateWindowExA(0, "BUTTON", "draw me", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                                    10, 10, 100, 30, parent, reinterpret_cast<HMENU>(10),
                                    ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(button);
    HWND other = ::CreateWindowExA(0, "BUTTON", "plain", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 120,
                                   10, 100, 30, parent, reinterpret_cast<HMENU>(11),
                                   ::GetModuleHandleA(nullptr), nullptr);
    COwnerDrawButton drawn;
    ASSERT_TRUE(drawn.SubclassWindow(button));
    // An object already bound to a window refuses a second one.
    EXPECT_FALSE(drawn.SubclassWindow(other)); // one window per object

    ::InvalidateRect(button, nullptr, TRUE);
    ::UpdateWindow(button);
    Pump();
    EXPECT_GE(drawn.drawRequests, 1);
    // The reflected request is the button's own owner-draw request.
    EXPECT_EQ(drawn.lastCtlType, static_cast<UINT>(ODT_BUTTON));

    // A click notification the parent does not take goes back to the button; the plain
    // button's one is the parent's own.
    ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(10, BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
    ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(11, BN_CLICKED), reinterpret_cast<LPARAM>(other));
    // Only the click from button 10 was reflected; the click from 11 stayed with the parent.
    EXPECT_EQ(drawn.clicks, 1);
    EXPECT_EQ(parent.parentCommands, 1);

    // After unsubclassing, the button's own procedure is back and nothing reaches the object.
    EXPECT_EQ(drawn.UnsubclassWindow(), button);
    int before = drawn.drawRequests;
    ::InvalidateRect(button, nullptr, TRUE);
    ::UpdateWindow(button);
    Pump();
    // The parent still reflects the draw request, but the button's own procedure ignores it, so
    // the count stays.
    EXPECT_EQ(drawn.drawRequests, before);
    parent.DestroyWindow();
}

namespace {
// An edit control built as our own class on top of the system's.
class CSuperEdit : public CWindowImpl {
public:
    // Registers its own class built on EDIT, so the edit's procedure answers what the map passes
    // on.
    DECLARE_WND_SUPERCLASS("GpTestSuperEdit", "EDIT")
    int setTexts = 0;
    BEGIN_MSG_MAP(CSuperEdit)
    MESSAGE_HANDLER(WM_SETTEXT, OnSetText)
    END_MSG_MAP()
    LRESULT OnSetText(UINT, WPARAM, LPARAM, bool& handled) {
        ++setTexts;
        handled = false; // the edit control stores the text
        return 0;
    }
};
} // namespace

TEST(WindowImpl, SuperclassKeepsTheBaseClassBehaviour) {
    CParentWindow parent;
    ASSERT_TRUE(parent.Create(nullptr, Rect(0, 0, 300, 200), "parent", WS_OVERLAPPEDWINDOW));
    CSuperEdit edit;
    ASSERT_TRUE(edit.Create(parent, Rect(5, 5, 150, 24), "first",
                            WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 42));
    // The window belongs to the new class, not to EDIT.
    EXPECT_EQ(edit.GetClassName(), "GpTestSuperEdit");
    edit.SetWindowText("second");
    EXPECT_EQ(edit.GetWindowText(), "second");
    EXPECT_GE(edit.setTexts, 1);
    // An edit answers its own messages: select all and read the selection end.
    edit.SendMessage(EM_SETSEL, 0, -1);
    DWORD end = 0;
    edit.SendMessage(EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(end, 6u);
    // A second window of the same class, made by someone else, works unbound.
    HWND stranger = ::CreateWindowExA(0, "GpTestSuperEdit", "x", WS_CHILD, 0, 40, 50, 20, parent,
                                      nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(stranger);
    // A window of this class made outside the object has no object bound to it.
    EXPECT_EQ(CWindowImpl::FromHandle(stranger), nullptr);
    ::SetWindowTextA(stranger, "unbound");
    EXPECT_EQ(CWindow(stranger).GetWindowText(), "unbound");
    parent.DestroyWindow();
    // Destroying the parent destroys the edit too, and the edit's object drops its handle.
    EXPECT_EQ(edit.m_hWnd, nullptr);
}

namespace {
// A helper object with a second map for another window, and the rarer entries.
class CMultiMap : public CMessageMap {
public:
    // One class serving two windows: its default map and its alternate map 1 hold different
    // entries.
    std::vector<std::string> log;
    BEGIN_MSG_MAP(CMultiMap)
    COMMAND_CODE_HANDLER(EN_CHANGE, OnChange)
    NOTIFY_ID_HANDLER(400, OnNotify400)
    NOTIFY_RANGE_HANDLER(500, 510, OnNotifyRange)
    ALT_MSG_MAP(1)
    MESSAGE_HANDLER(WM_APP + 9, OnAlt)
    REFLECTED_NOTIFY_CODE_HANDLER(NM_CLICK, OnReflectedClick)
    END_MSG_MAP()
    LRESULT OnChange(WORD, WORD id, HWND, bool&) {
        log.push_back("change " + std::to_string(id));
        return 0;
    }
    LRESULT OnNotify400(int, NMHDR* header, bool&) {
        log.push_back("400 code " + std::to_string(static_cast<int>(header->code)));
        return 0;
    }
    LRESULT OnNotifyRange(int id, NMHDR*, bool&) {
        log.push_back("range " + std::to_string(id));
        return 0;
    }
    LRESULT OnAlt(UINT, WPARAM, LPARAM, bool&) {
        log.push_back("alt");
        return 9;
    }
    LRESULT OnReflectedClick(int id, NMHDR*, bool&) {
        log.push_back("reflected click " + std::to_string(id));
        return 0;
    }
};

class CAltHost : public CWindowImpl {
public:
    // The host chains main's default map and alt's map 1, so each object answers only from the
    // part chained to it.
    CMultiMap main, alt;
    BEGIN_MSG_MAP(CAltHost)
    CHAIN_MSG_MAP_MEMBER(main)
    CHAIN_MSG_MAP_ALT_MEMBER(alt, 1)
    END_MSG_MAP()
};
} // namespace

TEST(WindowImpl, AlternateMapsAndTheRarerEntries) {
    CAltHost host;
    RECT rc = {0, 0, 100, 100};
    ASSERT_TRUE(host.Create(nullptr, rc, "alt", WS_OVERLAPPEDWINDOW));
    host.SendMessage(WM_COMMAND, MAKEWPARAM(33, EN_CHANGE));
    Notify(host, 400, NM_RETURN);
    Notify(host, 505, NM_CLICK);
    // 511 lies outside 500 to 510, so nothing is logged.
    Notify(host, 511, NM_CLICK);
    EXPECT_EQ(host.SendMessage(WM_APP + 9), 9); // only the alternate map has it
    NMHDR header = {nullptr, 7, static_cast<UINT>(NM_CLICK)};
    // A reflected notification sent straight to the host reaches the reflected entry of alt's map
    // 1.
    host.SendMessage(Reflected(WM_NOTIFY), 7, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(host.main.log,
              (std::vector<std::string>{"change 33",
                                        "400 code " + std::to_string(static_cast<int>(NM_RETURN)),
                                        "range 505"}));
    // main's default map answered the command and notifications; alt's map 1 answered only its own
    // two entries.
    EXPECT_EQ(host.alt.log, (std::vector<std::string>{"alt", "reflected click 7"}));
    host.DestroyWindow();
}

namespace {
// A window whose object says who it is.
class CNamedWindow : public CWindowImpl {
public:
    DECLARE_WND_CLASS("GpTestNamedWindow")
    explicit CNamedWindow(int name) : name(name) {}
    // The value WM_APP + 1 returns, telling which object answered.
    int name;
    BEGIN_MSG_MAP(CNamedWindow)
    MESSAGE_HANDLER(WM_APP + 1, OnName)
    END_MSG_MAP()
    LRESULT OnName(UINT, WPARAM, LPARAM, bool&) { return name; }
};

// Empty map: every message goes on to the procedure the window had before.
class CPlainSubclass : public CWindowImpl {
public:
    BEGIN_MSG_MAP(CPlainSubclass)
    END_MSG_MAP()
};

// The procedure LaterSubclass replaced; it forwards every message there.
WNDPROC g_laterPrevious = nullptr;
LRESULT CALLBACK LaterSubclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcA(g_laterPrevious, hwnd, msg, wParam, lParam);
}
} // namespace

// Windows made on several threads at once, each answering through its own object; any thread
// finds the object of any window, and a window's end leaves nothing behind for its handle.
TEST(WindowImpl, WindowsOfSeveralThreadsAnswerThroughTheirOwnObjects) {
    // 4 threads each make 40 windows.
    constexpr int kThreads = 4;
    constexpr int kWindows = 40;
    CNamedWindow mine(-1);
    ASSERT_TRUE(mine.Create(nullptr, Rect(0, 0, 50, 50), "mine", WS_OVERLAPPEDWINDOW));
    HANDLE made = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // Manual-reset, so one SetEvent releases every worker.
    HANDLE go = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    struct Worker {
        int index = 0;
        HANDLE made = nullptr, go = nullptr, ready = nullptr;
        std::vector<CNamedWindow*> objects;
        std::vector<HWND> windows;
        int wrongAnswers = 0;
    };
    // Sized before any thread starts, so the Worker addresses the threads capture never move.
    std::vector<Worker> workers(kThreads);
    std::vector<std::thread> threads;
    std::vector<HANDLE> readies;
    for (int t = 0; t < kThreads; ++t) {
        Worker& w = workers[t];
        w.index = t;
        w.made = made;
        w.go = go;
        // Each worker signals its own event when all its windows are made and checked.
        w.ready = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        readies.push_back(w.ready);
        threads.emplace_back([w = &w] {
            for (int i = 0; i < kWindows; ++i) {
                // Names encode thread and window: window 7 of thread 2 answers 2007.
                auto* object = new CNamedWindow(w->index * 1000 + i);
                w->objects.push_back(object);
                w->windows.push_back(
                    object->Create(nullptr, Rect(0, 0, 40, 40), "worker", WS_OVERLAPPEDWINDOW));
                // Every window answers, and those made before it still answer through theirs.
                for (int j = 0; j <= i; ++j)
                    if (::SendMessageA(w->windows[j], WM_APP + 1, 0, 0) != w->index * 1000 + j)
                        ++w->wrongAnswers;
            }
            ::SetEvent(w->ready);
            ::WaitForSingleObject(w->go, INFINITE);
            // Half the windows end before their objects, half with them.
            for (int i = 0; i < kWindows; ++i) {
                // Destruction stays on the worker, since a window can only be destroyed by the
                // thread that made it.
                if (i % 2)
                    ::DestroyWindow(w->windows[i]);
                delete w->objects[i];
            }
        });
    }
    // Waits up to 60 seconds for every worker; only then does the main thread look the windows up
    // across threads.
    const bool allMade =
        ::WaitForMultipleObjects(kThreads, readies.data(), TRUE, 60000) == WAIT_OBJECT_0;
    // Even if a worker did not finish, go is still set and the threads joined below, so none is
    // left waiting.
    if (allMade) {
        for (const Worker& w : workers) {
            EXPECT_EQ(w.wrongAnswers, 0) << "thread " << w.index;
            for (int i = 0; i < kWindows; ++i)
                EXPECT_EQ(CWindowImpl::FromHandle(w.windows[i]), w.objects[i]) << w.index << i;
        }
        EXPECT_EQ(CWindowImpl::FromHandle(mine), &mine);
    }
    ::SetEvent(go);
    for (std::thread& thread : threads)
        thread.join();
    for (HANDLE h : readies)
        ::CloseHandle(h);
    ::CloseHandle(made);
    ::CloseHandle(go);
    // Checked only after cleanup, so a failure does not leave threads or handles behind.
    ASSERT_TRUE(allMade);
    for (const Worker& w : workers)
        for (HWND window : w.windows)
            EXPECT_EQ(CWindowImpl::FromHandle(window), nullptr);
    // The main thread's own window still answers through its object.
    EXPECT_EQ(mine.SendMessage(WM_APP + 1), -1);
    mine.DestroyWindow();
}

// Someone subclassed the control after us, so our object cannot give the procedure back when it
// goes: the control keeps working and no message reaches the object that is gone.
TEST(WindowImpl, AnObjectGoneBeforeItsSubclassedWindowIsNeverFoundAgain) {
    CParentWindow parent;
    ASSERT_TRUE(parent.Create(nullptr, Rect(0, 0, 300, 200), "parent", WS_OVERLAPPEDWINDOW));
    HWND edit = ::CreateWindowExA(0, "EDIT", "start", WS_CHILD | WS_VISIBLE, 5, 5, 150, 24, parent,
                                  nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(edit);
    auto* ours = new CPlainSubclass;
    ASSERT_TRUE(ours->SubclassWindow(edit));
    // A second procedure is put over ours, keeping ours as the one it forwards to.
    g_laterPrevious = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LaterSubclass)));
    // Deleted while LaterSubclass still forwards into the procedure ours installed.
    delete ours;
    EXPECT_EQ(CWindowImpl::FromHandle(edit), nullptr);
    ::SetWindowTextA(edit, "after");
    EXPECT_EQ(CWindow(edit).GetWindowText(), "after");
    parent.DestroyWindow();
    // The edit dies with its parent.
    EXPECT_FALSE(::IsWindow(edit));
}
