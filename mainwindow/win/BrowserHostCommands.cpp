// The browser's own commands and keys, which the frame routes to the page that is shown.
#include "mainwindow/win/BrowserHost.h"

#include <ocidl.h>

bool CBrowserHost::RunCommand(OLECMDID command) {
    if (!m_browser)
        return false;
    return SUCCEEDED(m_browser->ExecWB(command, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, nullptr));
}

bool CBrowserHost::TranslateKey(MSG* msg) {
    if (!m_browser || !msg)
        return false;
    ComPtr<IOleInPlaceActiveObject> active;
    if (FAILED(m_browser->QueryInterface(IID_IOleInPlaceActiveObject,
                                         reinterpret_cast<void**>(active.Put()))) ||
        !active)
        return false;
    return active->TranslateAccelerator(msg) == S_OK;
}
