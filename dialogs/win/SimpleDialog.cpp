/*
 * Shared setup and control helpers for small modal dialogs: each dialog's opening handler calls
 * PrepareWindow, and refusals go through ShowRefusal with one fixed caption.
 */
#include "dialogs/win/SimpleDialog.h"

#include "controls/LookColors.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "controls/win/LookSystem.h"
#include "resources/StringIds.h"

void CSimpleDialog::PrepareWindow(bool center) {
    if (center)
        CenterWindow(::GetParent(m_hWnd));
    // This runs only on systems older than XP. The first button slot takes IDOK and the second
    // IDCANCEL, and a slot whose button is missing or cannot be subclassed gets no images.
    if (GetOsClass() < kOsWinXp) {
        const int ids[2] = {IDOK, IDCANCEL};
        for (size_t i = 0; i < m_buttons.size(); ++i) {
            HWND button = ::GetDlgItem(m_hWnd, ids[i]);
            if (button && m_buttons[i].SubclassWindow(button))
                m_buttons[i].LoadStateImages(270, nullptr, 5);
        }
    }
}

void CSimpleDialog::ShowRefusal(int messageId) const {
    AppMessageBox(m_hWnd, LoadUiString(messageId), LoadUiString(IDS_NEED_MORE_INFORMATION),
                  MB_OK | MB_ICONEXCLAMATION);
}

std::string CSimpleDialog::ItemText(int id) const {
    HWND item = ::GetDlgItem(m_hWnd, id);
    const int length = ::GetWindowTextLengthA(item);
    // Same buffer rule as the sheet pages: the length plus one for the terminator, then cut to
    // what was actually read.
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    const int got = ::GetWindowTextA(item, &text[0], length + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

void CSimpleDialog::SetItemText(int id, const std::string& text) const {
    ::SetDlgItemTextA(m_hWnd, id, text.c_str());
}

bool CSimpleDialog::IsItemChecked(int id) const {
    return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED;
}

void CSimpleDialog::CheckItem(int id, bool checked) const {
    ::CheckDlgButton(m_hWnd, id, checked ? BST_CHECKED : BST_UNCHECKED);
}
