#pragma once
// The message loop of a user-interface thread, with message filters (offered every message
// before it is translated and dispatched) and idle handlers (called when the queue runs
// empty). A loop registers itself as its thread's loop while it exists, so windows created
// later and the modal-loop hook find it through Current().
#include <windows.h>

#include <vector>

class CMessageFilter {
public:
    virtual ~CMessageFilter() = default;
    // True when the message was consumed and must not be dispatched.
    virtual bool PreTranslateMessage(MSG* msg) = 0;
};

class CIdleHandler {
public:
    virtual ~CIdleHandler() = default;
    // True when the handler wants to be called again before the next message.
    virtual bool OnIdle() = 0;
};

class CMessageLoop {
public:
    CMessageLoop();
    ~CMessageLoop();
    CMessageLoop(const CMessageLoop&) = delete;
    CMessageLoop& operator=(const CMessageLoop&) = delete;

    // The loop of the calling thread, or none.
    static CMessageLoop* Current();

    // The newest filter is asked first. Filters and handlers may add or remove themselves
    // (or others) while they run.
    void AddMessageFilter(CMessageFilter* filter);
    void RemoveMessageFilter(CMessageFilter* filter);
    void AddIdleHandler(CIdleHandler* handler);
    void RemoveIdleHandler(CIdleHandler* handler);

    // Runs until WM_QUIT and returns its exit code.
    int Run();
    // Offers the message to the filters; true when one consumed it. The modal-loop hook
    // calls this for dialogs and menus that run their own loops.
    bool PreTranslateMessage(MSG* msg);
    // Calls every idle handler once; true when one of them wants more.
    bool OnIdle();

private:
    static bool IsIdleMessage(const MSG& msg);
    void Compact();

    std::vector<CMessageFilter*> m_filters;
    std::vector<CIdleHandler*> m_idleHandlers;
    int m_walking = 0;
    CMessageLoop* m_previous = nullptr;
};
