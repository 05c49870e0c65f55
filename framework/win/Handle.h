/*
 * Wraps a raw Windows handle so that one owner releases it. The traits' Close runs from the
 * destructor or from Reset. A move hands the handle over through Release, which leaves the source
 * holding the traits' none value, so only the destination releases it. Each alias at the end binds
 * the template to one release function, so owners of the same raw type with different traits are
 * distinct types that cannot be assigned to each other.
 */
#pragma once
// One move-only owner for every kind of handle, told apart by a traits class that names the
// handle type, its "none" value and how it is released. No bare CloseHandle, DeleteObject or
// DestroyMenu in the program's code: hold the handle in one of these.
#include <windows.h>
#include <commctrl.h>

template <class Traits> class CUniqueHandle {
public:
    using Handle = typename Traits::Handle;

    CUniqueHandle() = default;
    // Explicit, so a raw handle is never adopted by accident through an implicit conversion and
    // then closed when the temporary dies.
    explicit CUniqueHandle(Handle handle) : m_handle(handle) {}
    ~CUniqueHandle() { Reset(); }
    // The source is left at the none value, so its destructor releases nothing and the handle is
    // closed once.
    CUniqueHandle(CUniqueHandle&& other) noexcept : m_handle(other.Release()) {}
    CUniqueHandle& operator=(CUniqueHandle&& other) noexcept {
        // A move into itself leaves the handle where it is.
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    CUniqueHandle(const CUniqueHandle&) = delete;
    CUniqueHandle& operator=(const CUniqueHandle&) = delete;

    Handle Get() const { return m_handle; }
    // The implicit conversion lets the owner be passed straight to API calls that take the raw
    // handle; ownership stays here, so the callee must not release it.
    operator Handle() const { return m_handle; }
    // Compares against the traits' none value, not against null: for a find-file owner a null
    // handle counts as valid and INVALID_HANDLE_VALUE does not.
    bool IsValid() const { return m_handle != Traits::Invalid(); }
    explicit operator bool() const { return IsValid(); }

    // Gives the handle up without releasing it.
    Handle Release() {
        Handle handle = m_handle;
        m_handle = Traits::Invalid();
        return handle;
    }
    void Reset(Handle handle = Traits::Invalid()) {
        // Skips Close when storing the handle already held, so Reset(Get()) keeps the handle open
        // instead of closing it and keeping a dead value.
        if (m_handle != Traits::Invalid() && m_handle != handle)
            Traits::Close(m_handle);
        m_handle = handle;
    }

private:
    Handle m_handle = Traits::Invalid();
};

struct KernelHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { ::CloseHandle(h); }
};
// One traits template serves every GDI object because DeleteObject takes any of them; T keeps each
// alias's handle type separate, so a font owner cannot be given a brush.
template <class T> struct GdiObjectTraits {
    using Handle = T;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { ::DeleteObject(h); }
};
struct MenuTraits {
    using Handle = HMENU;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { ::DestroyMenu(h); }
};
struct IconTraits {
    using Handle = HICON;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { ::DestroyIcon(h); }
};
struct CursorTraits {
    using Handle = HCURSOR;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { ::DestroyCursor(h); }
};
struct ImageListTraits {
    using Handle = HIMAGELIST;
    static Handle Invalid() { return nullptr; }
    // ImageList_Destroy comes from the common controls, which is why commctrl.h is included here.
    static void Close(Handle h) { ImageList_Destroy(h); }
};
struct ModuleTraits {
    using Handle = HMODULE;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { ::FreeLibrary(h); }
};
struct RegKeyTraits {
    using Handle = HKEY;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { ::RegCloseKey(h); }
};
struct FindFileTraits {
    using Handle = HANDLE;
    // FindFirstFile reports failure with INVALID_HANDLE_VALUE rather than null, so that is this
    // owner's none value.
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { ::FindClose(h); }
};
struct HookTraits {
    using Handle = HHOOK;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { ::UnhookWindowsHookEx(h); }
};
// A DC obtained with GetDC is returned with ReleaseDC instead, so it does not belong in this
// owner.
struct DcTraits { // a DC made with CreateDC or CreateCompatibleDC
    using Handle = HDC;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { ::DeleteDC(h); }
};

using CKernelHandle = CUniqueHandle<KernelHandleTraits>;
using CFontHandle = CUniqueHandle<GdiObjectTraits<HFONT>>;
using CBrushHandle = CUniqueHandle<GdiObjectTraits<HBRUSH>>;
using CPenHandle = CUniqueHandle<GdiObjectTraits<HPEN>>;
using CBitmapHandle = CUniqueHandle<GdiObjectTraits<HBITMAP>>;
using CRgnHandle = CUniqueHandle<GdiObjectTraits<HRGN>>;
using CMenuHandle = CUniqueHandle<MenuTraits>;
using CIconHandle = CUniqueHandle<IconTraits>;
using CCursorHandle = CUniqueHandle<CursorTraits>;
using CImageListHandle = CUniqueHandle<ImageListTraits>;
using CModuleHandle = CUniqueHandle<ModuleTraits>;
using CRegKeyHandle = CUniqueHandle<RegKeyTraits>;
using CFindFileHandle = CUniqueHandle<FindFileTraits>;
using CHookHandle = CUniqueHandle<HookTraits>;
using CDcHandle = CUniqueHandle<DcTraits>;
