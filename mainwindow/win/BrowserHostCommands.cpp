// The browser's own commands, which the frame routes to the page that is shown.
#include "mainwindow/win/BrowserHost.h"

bool CBrowserHost::RunCommand(OLECMDID command) {
    if (!m_browser)
        return false;
    return SUCCEEDED(m_browser->ExecWB(command, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, nullptr));
}
