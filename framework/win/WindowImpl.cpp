#include "framework/win/WindowImpl.h"

#include "framework/win/WindowObjectMap.h"

#include <map>

namespace {
// Never destroyed: a window object with static storage may let go of its window after the
// map's own destruction would have run.
CWindowObjectMap& Objects() {
    static CWindowObjectMap* objects = new CWindowObjectMap;
    return *objects;
}

// The object whose Create is running on this thread: WM_NCCREATE binds only that object, so a
// window of one of our classes made by someone else (a dialog template) stays unbound.
thread_local CWindowImpl* t_creating = nullptr;

// Original procedures of our superclasses by class atom, for messages that arrive before a
// window is bound. Written at registration on the user-interface thread.
std::map<ATOM, WNDPROC>& SuperProcs() {
    static std::map<ATOM, WNDPROC> procs;
    return procs;
}

LRESULT UnboundDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ATOM atom = static_cast<ATOM>(::GetClassLongPtrA(hwnd, GCW_ATOM));
    auto found = SuperProcs().find(atom);
    if (found != SuperProcs().end() && found->second)
        return ::CallWindowProcA(found->second, hwnd, msg, wParam, lParam);
    return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}
} // namespace

CWindowImpl::~CWindowImpl() {
    // A window that outlives its object would call into freed memory.
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        if (m_subclassed)
            UnsubclassWindow();
        else
            Unbind();
    }
    // Also when the window went without its last message reaching us (or someone subclassed
    // after us and kept the procedure): a handle given out again must not find this object.
    Objects().Unbind(m_hWnd, this);
}

CWindowClassInfo CWindowImpl::MakeWindowClassInfo(const char* name, const char* superclassOf) {
    CWindowClassInfo info;
    info.name = name;
    info.superclassOf = superclassOf;
    return info;
}

CWindowClassInfo& CWindowImpl::GetWindowClassInfo() {
    static CWindowClassInfo info = MakeWindowClassInfo("GpWindow", nullptr);
    return info;
}

ATOM CWindowImpl::RegisterWindowClass(CWindowClassInfo& info) {
    if (info.atom)
        return info.atom;
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof(wc);
    if (info.superclassOf) {
        if (!::GetClassInfoExA(nullptr, info.superclassOf, &wc) &&
            !::GetClassInfoExA(instance, info.superclassOf, &wc))
            return 0;
        wc.cbSize = sizeof(wc);
        info.superProc = wc.lpfnWndProc;
        wc.style &= ~CS_GLOBALCLASS;
    } else {
        wc.style = info.style;
        wc.hCursor = info.cursor ? ::LoadCursorA(nullptr, info.cursor) : nullptr;
        wc.hbrBackground = info.background
                               ? reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(info.background))
                               : nullptr;
        info.superProc = ::DefWindowProcA;
    }
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = info.name;
    wc.lpszMenuName = nullptr;
    ATOM atom = ::RegisterClassExA(&wc);
    if (!atom) {
        // Registered already by another object of the same class name.
        WNDCLASSEXA existing = {};
        existing.cbSize = sizeof(existing);
        atom = static_cast<ATOM>(::GetClassInfoExA(instance, info.name, &existing));
    }
    if (atom) {
        info.atom = atom;
        SuperProcs()[atom] = info.superProc;
    }
    return atom;
}

HWND CWindowImpl::Create(HWND parent, const RECT& rect, const char* title, DWORD style,
                         DWORD exStyle, UINT_PTR idOrMenu) {
    if (m_hWnd)
        return nullptr;
    CWindowClassInfo& info = GetWindowClassInfo();
    if (!RegisterWindowClass(info))
        return nullptr;
    m_superProc = info.superProc ? info.superProc : ::DefWindowProcA;
    if (!style)
        style = parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW;
    CWindowImpl* previous = t_creating;
    t_creating = this;
    HWND hwnd =
        ::CreateWindowExA(exStyle, MAKEINTATOM(info.atom), title ? title : "", style, rect.left,
                          rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                          reinterpret_cast<HMENU>(idOrMenu), ::GetModuleHandleA(nullptr), this);
    t_creating = previous;
    return hwnd;
}

bool CWindowImpl::SubclassWindow(HWND hwnd) {
    if (m_hWnd || !::IsWindow(hwnd) || FromHandle(hwnd))
        return false;
    WNDPROC old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProc)));
    if (!old)
        return false;
    m_superProc = old;
    m_subclassed = true;
    if (!Bind(hwnd)) {
        ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        m_superProc = ::DefWindowProcA;
        m_subclassed = false;
        return false;
    }
    return true;
}

HWND CWindowImpl::UnsubclassWindow() {
    if (!m_hWnd || !m_subclassed)
        return nullptr;
    HWND hwnd = m_hWnd;
    // Someone subclassed after us: putting our predecessor back would cut them off.
    if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hwnd, GWLP_WNDPROC)) != WindowProc)
        return nullptr;
    ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_superProc));
    m_superProc = ::DefWindowProcA;
    m_subclassed = false;
    Unbind();
    return hwnd;
}

bool CWindowImpl::Bind(HWND hwnd) {
    if (!Objects().Bind(hwnd, this))
        return false;
    m_hWnd = hwnd;
    return true;
}

void CWindowImpl::Unbind() {
    Objects().Unbind(m_hWnd, this);
    m_hWnd = nullptr;
}

CWindowImpl* CWindowImpl::FromHandle(HWND hwnd) {
    return static_cast<CWindowImpl*>(Objects().Find(hwnd));
}

LRESULT CWindowImpl::DefWindowProc() {
    if (!m_currentMsg)
        return 0;
    return DefWindowProc(m_currentMsg->message, m_currentMsg->wParam, m_currentMsg->lParam);
}

LRESULT CWindowImpl::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcA(m_superProc, m_hWnd, msg, wParam, lParam);
}

LRESULT CALLBACK CWindowImpl::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    CWindowImpl* self = FromHandle(hwnd);
    if (msg == WM_NCCREATE) {
        // A window being made has no object yet: what the handle finds belongs to an earlier
        // window that had it.
        auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (create && t_creating && create->lpCreateParams == t_creating) {
            self = t_creating;
            t_creating = nullptr;
            // Without its binding the window would answer nobody: it is not made.
            if (!self->Bind(hwnd))
                return FALSE;
        }
    }
    if (!self)
        return UnboundDefault(hwnd, msg, wParam, lParam);
    return self->Dispatch(hwnd, msg, wParam, lParam);
}

LRESULT CWindowImpl::Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    MSG current = {hwnd, msg, wParam, lParam, 0, {0, 0}};
    const MSG* outer = m_currentMsg;
    m_currentMsg = &current;
    LRESULT result = 0;
    bool handled = BeginMessage(hwnd, msg, wParam, lParam, result);
    if (IsReflectedMessage(msg)) {
        // A control's own procedure knows nothing of reflected numbers.
        if (!handled)
            result = ::DefWindowProcA(hwnd, msg, wParam, lParam);
    } else if (!handled) {
        result = ::CallWindowProcA(m_superProc, hwnd, msg, wParam, lParam);
    }
    m_currentMsg = outer;
    if (msg == WM_NCDESTROY) {
        // The window is gone: give the procedure back and forget the handle.
        if (m_subclassed &&
            reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hwnd, GWLP_WNDPROC)) == WindowProc)
            ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_superProc));
        m_subclassed = false;
        m_superProc = ::DefWindowProcA;
        Objects().Unbind(hwnd, this);
        m_hWnd = nullptr;
    }
    EndMessage(hwnd, msg);
    return result;
}
