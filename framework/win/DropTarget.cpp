/*
 * Implements the IDropTarget callbacks on top of overridable hooks. DragEnter asks CanAccept once
 * per drag and keeps the answer in m_accepting. DragOver and Drop then offer an effect through
 * Offer, which gives none while m_accepting is false and masks ChooseEffect's choice by what the
 * source allows. Drop checks the data again itself and calls OnDrop only when an effect was
 * chosen. Each callback catches exceptions from the hooks and returns S_OK, except for a null
 * effect pointer. The text helpers read the clipboard text format from global memory.
 */
#include "framework/win/DropTarget.h"

#include "framework/win/DispatchCore.h"

#include <cstring>
#include <exception>

namespace {
FORMATETC TextFormat() {
    FORMATETC format = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return format;
}
} // namespace

bool CDropTarget::HasText(IDataObject* data) {
    if (!data)
        return false;
    FORMATETC format = TextFormat();
    // QueryGetData can also answer S_FALSE or an error, so only S_OK counts as having text.
    return data->QueryGetData(&format) == S_OK;
}

bool CDropTarget::GetText(IDataObject* data, std::string& text) {
    if (!data)
        return false;
    FORMATETC format = TextFormat();
    STGMEDIUM medium = {};
    if (data->GetData(&format, &medium) != S_OK)
        return false;
    bool ok = false;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
        SIZE_T size = ::GlobalSize(medium.hGlobal);
        if (const char* bytes = static_cast<const char*>(::GlobalLock(medium.hGlobal))) {
            // The block may be larger than the text and need not end with a zero.
            const void* zero = std::memchr(bytes, 0, size);
            // For a 16-byte block holding "abc" and a zero, length is 3; a block with no zero
            // gives all 16 bytes.
            size_t length = zero ? static_cast<size_t>(static_cast<const char*>(zero) - bytes)
                                 : static_cast<size_t>(size);
            text.assign(bytes, length);
            ::GlobalUnlock(medium.hGlobal);
            ok = true;
        }
    }
    ::ReleaseStgMedium(&medium);
    return ok;
}

DWORD CDropTarget::ChooseEffect(DWORD, POINTL, DWORD allowed) {
    // A source allowing copy or move (DROPEFFECT_COPY | DROPEFFECT_MOVE) is offered copy; one
    // allowing only move is offered nothing.
    return (allowed & DROPEFFECT_COPY) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DWORD CDropTarget::Offer(DWORD keys, POINTL pt, DWORD allowed) {
    if (!m_accepting)
        return DROPEFFECT_NONE;
    DWORD effect = ChooseEffect(keys, pt, allowed);
    // Never more than the source allows.
    return effect & allowed;
}

HRESULT CDropTarget::DragEnter(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) {
    if (!effect)
        return E_INVALIDARG;
    try {
        // DragOver gets no data object, so this answer stands for the rest of the drag.
        m_accepting = CanAccept(data);
        *effect = Offer(keys, pt, *effect);
    } catch (...) {
        m_accepting = false;
        *effect = DROPEFFECT_NONE;
    }
    return S_OK;
}

HRESULT CDropTarget::DragOver(DWORD keys, POINTL pt, DWORD* effect) {
    if (!effect)
        return E_INVALIDARG;
    try {
        *effect = Offer(keys, pt, *effect);
    } catch (...) {
        *effect = DROPEFFECT_NONE;
    }
    return S_OK;
}

HRESULT CDropTarget::DragLeave() {
    m_accepting = false;
    try {
        OnDragLeave();
    } catch (...) {
    }
    return S_OK;
}

HRESULT CDropTarget::Drop(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) {
    if (!effect)
        return E_INVALIDARG;
    // The allowed effects are read before *effect is cleared, so a refusal or a failing OnDrop
    // reports no effect.
    DWORD allowed = *effect;
    *effect = DROPEFFECT_NONE;
    try {
        m_accepting = CanAccept(data);
        DWORD chosen = Offer(keys, pt, allowed);
        m_accepting = false;
        if (chosen != DROPEFFECT_NONE) {
            OnDrop(data, pt, chosen);
            *effect = chosen;
        }
    } catch (const std::exception& e) {
        ReportHandlerFailure(nullptr, 0, e.what());
        *effect = DROPEFFECT_NONE;
    } catch (...) {
        ReportHandlerFailure(nullptr, 0, "unknown exception");
        *effect = DROPEFFECT_NONE;
    }
    m_accepting = false;
    return S_OK;
}

void CTextDropTarget::OnDrop(IDataObject* data, POINTL, DWORD) {
    std::string text;
    if (GetText(data, text) && m_onText)
        m_onText(text);
}

HRESULT CDropTargetRegistration::Register(HWND hwnd, IDropTarget* target) {
    // Any earlier registration is revoked first, even when the new arguments are then rejected.
    Revoke();
    if (!hwnd || !target)
        return E_INVALIDARG;
    HRESULT hr = ::RegisterDragDrop(hwnd, target);
    // m_hwnd is set only on success, so Revoke touches only a window this object registered.
    if (SUCCEEDED(hr))
        m_hwnd = hwnd;
    return hr;
}

void CDropTargetRegistration::Revoke() {
    if (m_hwnd) {
        // Revoke the window that is already gone too: the system lets go of the target then.
        ::RevokeDragDrop(m_hwnd);
        m_hwnd = nullptr;
    }
}
