// COM owners: references are balanced, BSTR and VARIANT convert our 8-bit texts, and an
// advise on a connection point is undone when its holder goes.
#include "framework/win/Bstr.h"
#include "framework/win/ComPtr.h"
#include "framework/win/ConnectionPoint.h"
#include "framework/win/Handle.h"
#include "framework/win/Variant.h"

#include <gtest/gtest.h>

namespace {
// A counted object with one connection point, recording what was asked of it.
class CFakeSource : public IConnectionPointContainer, public IConnectionPoint {
public:
    // Starts at 1 for the stack object itself. AddRef and Release only count and never delete, so
    // a test can check that each reference taken was given back.
    ULONG refs = 1;
    // The cookie handed out by Advise; it is always 77.
    DWORD advised = 0;
    IUnknown* sink = nullptr;
    // Counts Unadvise calls that actually released a sink.
    int unadvises = 0;

    // IUnknown is answered with the container pointer, so every query for it gives one identity.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IConnectionPointContainer)
            *out = static_cast<IConnectionPointContainer*>(this);
        else if (iid == IID_IConnectionPoint)
            *out = static_cast<IConnectionPoint*>(this);
        else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** out) override {
        // Only IID_IDispatch has a connection point; any other IID gets OLE_E_NOCONNECTION, which
        // the `wrong` advise relies on.
        if (iid != IID_IDispatch) {
            *out = nullptr;
            return OLE_E_NOCONNECTION;
        }
        *out = this;
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer**) override {
        return E_NOTIMPL;
    }
    // Keeps the sink with its own reference and hands out cookie 77.
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* s, DWORD* cookie) override {
        sink = s;
        sink->AddRef();
        *cookie = advised = 77;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
        // A wrong cookie, or a sink already released, is refused, so a second Unadvise cannot
        // release the sink twice.
        if (cookie != advised || !sink)
            return OLE_E_NOCONNECTION;
        ++unadvises;
        sink->Release();
        sink = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }
};

class CFakeSink : public IUnknown {
public:
    ULONG refs = 1;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        *out = iid == IID_IUnknown ? this : nullptr;
        if (!*out)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
};
} // namespace

TEST(ComPtr, ReferencesAreBalanced) {
    CFakeSink sink;
    {
        // Taking a raw pointer adds a reference: 1 becomes 2.
        ComPtr<IUnknown> a(&sink);
        EXPECT_EQ(sink.refs, 2u);
        ComPtr<IUnknown> b = a;
        EXPECT_EQ(sink.refs, 3u);
        // A move transfers the reference without counting, and leaves b empty.
        ComPtr<IUnknown> c = std::move(b);
        EXPECT_EQ(sink.refs, 3u);
        EXPECT_FALSE(b);
        ComPtr<IUnknown> d;
        EXPECT_EQ(a.QueryInterface(IID_IUnknown, d), S_OK);
        EXPECT_EQ(sink.refs, 4u);
        ComPtr<IDispatch> none;
        EXPECT_EQ(a.QueryInterface(IID_IDispatch, none), E_NOINTERFACE);
        // a and c already hold the same pointer, so the count staying at 4 shows the assignment
        // added one reference and released one.
        a = c; // self-consistent reassignment
        EXPECT_EQ(sink.refs, 4u);
    }
    // On exit a, c and d each release; b was emptied by the move and releases nothing.
    EXPECT_EQ(sink.refs, 1u);
}

TEST(ComPtr, ConnectionAdviseIsUndoneWithItsHolder) {
    CFakeSource source;
    CFakeSink sink;
    {
        CConnectionAdvise advise;
        EXPECT_EQ(
            advise.Advise(static_cast<IConnectionPointContainer*>(&source), IID_IDispatch, &sink),
            S_OK);
        EXPECT_TRUE(advise.IsAdvised());
        EXPECT_EQ(source.sink, &sink);
        // The move transfers the cookie, so only `moved` unadvises on scope exit, which is why
        // unadvises ends at 1.
        CConnectionAdvise moved = std::move(advise);
        EXPECT_FALSE(advise.IsAdvised());
        EXPECT_TRUE(moved.IsAdvised());
        CConnectionAdvise wrong;
        EXPECT_EQ(
            wrong.Advise(static_cast<IConnectionPointContainer*>(&source), IID_IUnknown, &sink),
            OLE_E_NOCONNECTION);
        // A refused advise leaves the holder empty, so its destruction calls nothing on the
        // source.
        EXPECT_FALSE(wrong.IsAdvised());
    }
    EXPECT_EQ(source.unadvises, 1);
    EXPECT_EQ(source.sink, nullptr);
    // The source is back to 1, so the connection-point reference taken by FindConnectionPoint was
    // given back as well.
    EXPECT_EQ(source.refs, 1u);
    EXPECT_EQ(sink.refs, 1u);
}

TEST(ComTypes, BstrAndVariantCarryOurTexts) {
    Bstr text("Caf\xE9 42"); // a Windows-1252 byte survives the round trip
    // "Caf", the accented letter and " 42" make 3 + 1 + 3 = 7 wide characters.
    EXPECT_EQ(text.Length(), 7u);
    EXPECT_EQ(text.ToString(), "Caf\xE9 42");
    Bstr copy = text;
    // A copy allocates its own BSTR rather than sharing the pointer.
    EXPECT_NE(copy.Get(), text.Get());
    EXPECT_EQ(copy.ToWide(), L"Caf\u00E9 42");
    Bstr empty;
    EXPECT_EQ(empty.ToString(), "");

    EXPECT_EQ(Variant(std::string("17")).ToInt(), 17);
    // A text that is not a number yields the given fallback.
    EXPECT_EQ(Variant(std::string("x")).ToInt(-1), -1);
    EXPECT_EQ(Variant(5).ToString(), "5");
    EXPECT_EQ(Variant(true).Type(), VT_BOOL);
    Variant a(std::string("abc"));
    Variant b = a;
    EXPECT_EQ(b.ToString(), "abc");
    CFakeSink sink;
    {
        // The sink's count shows that a Variant holding an interface adds one reference and gives
        // it back when destroyed.
        Variant held(reinterpret_cast<IDispatch*>(static_cast<IUnknown*>(&sink)));
        EXPECT_EQ(sink.refs, 2u);
    }
    EXPECT_EQ(sink.refs, 1u);
}

TEST(Handles, OwnersReleaseOnceAndMove) {
    CKernelHandle event(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(event);
    HANDLE raw = event.Get();
    // The move leaves `event` empty, so only `moved` closes the handle.
    CKernelHandle moved = std::move(event);
    EXPECT_FALSE(event);
    EXPECT_EQ(moved.Get(), raw);
    moved.Reset();
    EXPECT_FALSE(moved);
    // The released handle is gone: waiting on it fails.
    EXPECT_EQ(::WaitForSingleObject(raw, 0), WAIT_FAILED);

    CMenuHandle menu(::CreatePopupMenu());
    ASSERT_TRUE(menu);
    // Release hands ownership to the caller without destroying the menu, so the caller destroys
    // it.
    HMENU kept = menu.Release();
    EXPECT_TRUE(::IsMenu(kept));
    ::DestroyMenu(kept);

    CBrushHandle brush(::CreateSolidBrush(RGB(1, 2, 3)));
    EXPECT_EQ(::GetObjectType(brush.Get()), static_cast<DWORD>(OBJ_BRUSH));
    HGDIOBJ rawBrush = brush.Get();
    // Assigning an empty owner destroys the brush held before; GetObjectType returns 0 for a
    // deleted object.
    brush = CBrushHandle();
    EXPECT_EQ(::GetObjectType(rawBrush), 0u);
}
