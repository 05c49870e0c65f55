#pragma once
// COM objects of our own: CComObject<Interfaces...> counts references (safe across threads),
// answers QueryInterface for IUnknown and each listed interface, and deletes itself when the
// last reference goes. An object is born with no reference: hand it to a ComPtr at once
// (MakeComObject does), never put it on the stack.
//
//   class CSink : public CComObject<IDropTarget> { ... };
//   ComPtr<CSink> sink = MakeComObject<CSink>(args);
//
// Interfaces reached only through another one (a dispinterface answered by IDispatch) are
// added by overriding QueryOtherInterface.
#include <windows.h>
#include <objbase.h>

#include "framework/win/ComPtr.h"

#include <atomic>
#include <utility>

namespace FrameworkDetail {
std::atomic<long>& ComObjectsAlive();
} // namespace FrameworkDetail

// How many of our COM objects exist in the process; tests check that none leaks.
inline long ComObjectsAlive() {
    return FrameworkDetail::ComObjectsAlive().load();
}

template <class First, class... Rest> class CComObject : public First, public Rest... {
public:
    CComObject() { ++FrameworkDetail::ComObjectsAlive(); }
    CComObject(const CComObject&) = delete;
    CComObject& operator=(const CComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (iid == IID_IUnknown) {
            *out = static_cast<IUnknown*>(static_cast<First*>(this));
        } else if (iid == __uuidof(First)) {
            *out = static_cast<First*>(this);
        } else {
            (void)((iid == __uuidof(Rest) ? (*out = static_cast<Rest*>(this), true) : false) ||
                   ...);
        }
        if (!*out)
            *out = QueryOtherInterface(iid);
        if (!*out)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_refs); }
    ULONG STDMETHODCALLTYPE Release() override {
        long left = --m_refs;
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

protected:
    virtual ~CComObject() { --FrameworkDetail::ComObjectsAlive(); }
    // Another interface this object answers; none by default. No AddRef here.
    virtual void* QueryOtherInterface(REFIID) { return nullptr; }

private:
    std::atomic<long> m_refs{0};
};

template <class T, class... Args> ComPtr<T> MakeComObject(Args&&... args) {
    return ComPtr<T>(new T(std::forward<Args>(args)...));
}
