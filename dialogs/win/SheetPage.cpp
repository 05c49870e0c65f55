#include "dialogs/win/SheetPage.h"

#include "controls/win/LanguageTable.h"
#include "dialogs/win/HelpTopic.h"

CSheetPage::CSheetPage(int dialogId, int titleId, std::string helpTopic)
    : CDialogImpl(dialogId), m_title(LoadUiString(titleId)), m_helpTopic(std::move(helpTopic)) {}

void CSheetPage::OnHelp() {
    if (!m_helpTopic.empty())
        OpenHelpTopic(m_helpTopic);
}

HWND CSheetPage::Create(HWND sheet) {
    return CDialogImpl::Create(sheet);
}

void CSheetPage::EnableItem(int id, bool enable) const {
    ::EnableWindow(::GetDlgItem(m_hWnd, id), enable ? TRUE : FALSE);
}

void CSheetPage::CheckItem(int id, bool checked) const {
    ::CheckDlgButton(m_hWnd, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

bool CSheetPage::IsItemChecked(int id) const {
    return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED;
}

std::string CSheetPage::ItemText(int id) const {
    HWND item = ::GetDlgItem(m_hWnd, id);
    const int length = ::GetWindowTextLengthA(item);
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    const int got = ::GetWindowTextA(item, &text[0], length + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

void CSheetPage::SetItemText(int id, const std::string& text) const {
    ::SetDlgItemTextA(m_hWnd, id, text.c_str());
}
