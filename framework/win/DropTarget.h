#pragma once
// Helpers for windows that take drops from other programs (OLE drag and drop; the thread must
// have called OleInitialize). CDropTarget answers IDropTarget: it decides once per drag
// whether the data can be taken (CanAccept), offers an effect while the pointer moves
// (ChooseEffect) and hands the data over on the drop (OnDrop). The default accepts text (the
// clipboard text format in global memory) and offers copying. No exception leaves its
// methods: a failing OnDrop is reported and the drop ends with no effect.
//
// CDropTargetRegistration registers a target on a window and revokes it when it goes.
#include "framework/win/ComObject.h"

#include <ole2.h>
#include <oleidl.h>

#include <functional>
#include <string>

class CDropTarget : public CComObject<IDropTarget> {
public:
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL pt,
                                        DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL pt, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL pt,
                                   DWORD* effect) override;

    // True when the data offers text in global memory.
    static bool HasText(IDataObject* data);
    // The text of the data (up to its first zero); false when it has none.
    static bool GetText(IDataObject* data, std::string& text);

protected:
    virtual bool CanAccept(IDataObject* data) { return HasText(data); }
    // The effect to offer among those the source allows; copying by default.
    virtual DWORD ChooseEffect(DWORD keys, POINTL pt, DWORD allowed);
    virtual void OnDrop(IDataObject* data, POINTL pt, DWORD effect) = 0;
    virtual void OnDragLeave() {}

private:
    DWORD Offer(DWORD keys, POINTL pt, DWORD allowed);
    bool m_accepting = false;
};

// A drop target for text that calls `onText` with the dropped text on the window's thread.
class CTextDropTarget : public CDropTarget {
public:
    explicit CTextDropTarget(std::function<void(const std::string& text)> onText)
        : m_onText(std::move(onText)) {}

protected:
    void OnDrop(IDataObject* data, POINTL pt, DWORD effect) override;

private:
    std::function<void(const std::string&)> m_onText;
};

class CDropTargetRegistration {
public:
    CDropTargetRegistration() = default;
    ~CDropTargetRegistration() { Revoke(); }
    CDropTargetRegistration(const CDropTargetRegistration&) = delete;
    CDropTargetRegistration& operator=(const CDropTargetRegistration&) = delete;

    // RegisterDragDrop; the system holds its own reference to the target until Revoke.
    HRESULT Register(HWND hwnd, IDropTarget* target);
    void Revoke();
    bool IsRegistered() const { return m_hwnd != nullptr; }

private:
    HWND m_hwnd = nullptr;
};
