#include "controls/win/DialogTranslation.h"

void CDialogTranslation::Apply(HWND dialog) const {
    ::SetWindowTextA(dialog, m_caption.c_str());
    for (const auto& control : m_controls) {
        HWND item = ::GetDlgItem(dialog, control.first);
        if (item)
            ::SetWindowTextA(item, control.second.c_str());
    }
}
