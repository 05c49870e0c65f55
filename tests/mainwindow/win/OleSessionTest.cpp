// The program's OLE session: with it, a window can take drops and the OLE clipboard works
// (neither does with bare COM).
#include "mainwindow/win/Startup.h"

#include <ole2.h>

#include <gtest/gtest.h>

namespace {

// A drop target that turns down every drop, so registering it opens no real drag path; it lives on
// the stack, so AddRef and Release return fixed counts and never free it.
class CNoDrop : public IDropTarget {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IDropTarget) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject*, DWORD, POINTL, DWORD* effect) override {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
};

} // namespace

TEST(OleSession, WindowsTakeDropsAndTheOleClipboardWorks) {
    COleSession ole;
    ASSERT_TRUE(ole.Started());
    // A hidden 10x10 popup with no WS_VISIBLE style, needed only as a window handle for
    // RegisterDragDrop.
    HWND window = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    CNoDrop target;
    EXPECT_EQ(::RegisterDragDrop(window, &target), S_OK);
    // Revoked before DestroyWindow and before `target` leaves scope, so no registration is left
    // pointing at the stack object.
    EXPECT_EQ(::RevokeDragDrop(window), S_OK);
    IDataObject* clipboard = nullptr;
    EXPECT_EQ(::OleGetClipboard(&clipboard), S_OK);
    // A failing OleGetClipboard leaves `clipboard` null, so Release runs only on success.
    if (clipboard)
        clipboard->Release();
    ::DestroyWindow(window);
}
