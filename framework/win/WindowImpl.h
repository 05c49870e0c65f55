#pragma once
// The base of our own windows: registers the window class on first use, creates, subclasses
// or superclasses, and routes every message through the class's message map. The object is
// bound to its window in the framework's handle map (CWindowObjectMap) at WM_NCCREATE (or when
// subclassing), with no thunks; messages before that go to the default procedure. No exception
// leaves the window procedure: a handler that throws is reported (CDispatchCore) and gets the
// default processing instead.
#include "framework/win/DispatchCore.h"
#include "framework/win/Window.h"

// What a window class is registered with. A superclass names the class it is built on; its
// original procedure becomes the default procedure of our windows.
struct CWindowClassInfo {
    const char* name = nullptr;
    const char* superclassOf = nullptr;
    UINT style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    int background = COLOR_WINDOW + 1; // a system colour index + 1, 0 for none
    LPCSTR cursor = IDC_ARROW;
    // Filled at registration.
    ATOM atom = 0;
    WNDPROC superProc = nullptr;
};

// Inside a class derived from CWindowImpl: the class name it registers, or the name of a
// superclass and the existing class it is built on.
#define DECLARE_WND_CLASS(className)                                                               \
public:                                                                                            \
    CWindowClassInfo& GetWindowClassInfo() override {                                              \
        static CWindowClassInfo info = MakeWindowClassInfo(className, nullptr);                    \
        return info;                                                                               \
    }
#define DECLARE_WND_SUPERCLASS(className, baseClassName)                                           \
public:                                                                                            \
    CWindowClassInfo& GetWindowClassInfo() override {                                              \
        static CWindowClassInfo info = MakeWindowClassInfo(className, baseClassName);              \
        return info;                                                                               \
    }

class CWindowImpl : public CWindow, public CDispatchCore {
public:
    CWindowImpl() = default;
    ~CWindowImpl() override;
    CWindowImpl(const CWindowImpl&) = delete;
    CWindowImpl& operator=(const CWindowImpl&) = delete;

    // `idOrMenu` is the control id of a child window or the menu of a top-level one.
    HWND Create(HWND parent, const RECT& rect, const char* title = nullptr, DWORD style = 0,
                DWORD exStyle = 0, UINT_PTR idOrMenu = 0);
    // Takes over an existing window (a control of a dialog, for example); the window's own
    // procedure becomes the default procedure.
    bool SubclassWindow(HWND hwnd);
    HWND UnsubclassWindow();

    virtual CWindowClassInfo& GetWindowClassInfo();

    // The default processing of the message being handled, or of another message.
    LRESULT DefWindowProc();
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);

    static CWindowImpl* FromHandle(HWND hwnd);
    static ATOM RegisterWindowClass(CWindowClassInfo& info);

protected:
    static CWindowClassInfo MakeWindowClassInfo(const char* name, const char* superclassOf);
    const MSG* CurrentMessage() const { return m_currentMsg; }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    bool Bind(HWND hwnd);
    void Unbind();

    WNDPROC m_superProc = ::DefWindowProcA;
    const MSG* m_currentMsg = nullptr;
    bool m_subclassed = false;
};
