/*
 * Gives each property page its title, help and sizing hooks, small wrappers over its controls, and
 * range checks for number fields. On OK, CheckValues walks the fields added with AddNumberField in
 * the order they were added and stops at the first bad one. Only when all of them pass does it
 * hand over to the page's CheckMoreValues. FieldName and RefuseField build the failure: the
 * message names the field by a label, and with report the box is shown and the field focused.
 */
#include "dialogs/win/SheetPage.h"

#include "framework/win/DialogMeasure.h"

#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/FieldValues.h"
#include "dialogs/win/HelpTopic.h"
#include "resources/StringIds.h"

CSheetPage::CSheetPage(int dialogId, int titleId, std::string helpTopic)
    : CDialogImpl(dialogId), m_title(LoadUiString(titleId)), m_helpTopic(std::move(helpTopic)) {}

void CSheetPage::OnHelp() {
    // A page built with no help topic has no help, and the help key does nothing.
    if (!m_helpTopic.empty())
        OpenHelpTopic(m_helpTopic);
}

HWND CSheetPage::Create(HWND sheet) {
    return CDialogImpl::Create(sheet);
}

bool CSheetPage::MeasureBeforeCreate(HWND sheet, SIZE& size) {
    size = MeasureDialogResource(GetDialogId(), sheet);
    // A resource that measures zero in either direction reports failure instead of giving a
    // zero-sized page.
    return size.cx > 0 && size.cy > 0;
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
    // The buffer holds one extra char for the terminator that GetWindowTextA writes. For a text of
    // 5 chars the buffer is 6 and got is 5, so the resize trims it to the text alone, or to empty
    // when the read fails.
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    const int got = ::GetWindowTextA(item, &text[0], length + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

void CSheetPage::SetItemText(int id, const std::string& text) const {
    ::SetDlgItemTextA(m_hWnd, id, text.c_str());
}

void CSheetPage::AddNumberField(int editId, int minimum, int maximum, int labelId) {
    m_numberFields.push_back({editId, minimum, maximum, labelId});
}

bool CSheetPage::CheckValues(bool report) {
    for (const NumberField& field : m_numberFields) {
        HWND edit = ::GetDlgItem(m_hWnd, field.editId);
        int value = 0;
        // A control that is missing or disabled is skipped, and so is a text that ReadFieldNumber
        // accepts within the range.
        if (!edit || !::IsWindowEnabled(edit) ||
            ReadFieldNumber(ItemText(field.editId), field.minimum, field.maximum, value))
            continue;
        return RefuseField(field.editId,
                           FieldRangeMessage(LoadUiString(IDS_FIELD_RANGE),
                                             FieldName(field.editId, field.labelId), field.minimum,
                                             field.maximum),
                           report);
    }
    return CheckMoreValues(report);
}

std::string CSheetPage::FieldName(int editId, int labelId) const {
    auto textOf = [](HWND window) {
        char text[256] = {};
        ::GetWindowTextA(window, text, sizeof text);
        return FieldNameOfLabel(text);
    };
    if (labelId != 0)
        return textOf(::GetDlgItem(m_hWnd, labelId));
    // Without a label id, the edit's previous siblings in window order are walked back from the
    // edit. The first static or button whose name is not empty names the field, so a label that
    // comes after the edit in that order is never found.
    for (HWND before = ::GetWindow(::GetDlgItem(m_hWnd, editId), GW_HWNDPREV); before;
         before = ::GetWindow(before, GW_HWNDPREV)) {
        char kind[32] = {};
        ::GetClassNameA(before, kind, sizeof kind);
        const std::string name = textOf(before);
        if ((lstrcmpiA(kind, "Static") == 0 || lstrcmpiA(kind, "Button") == 0) && !name.empty())
            return name;
    }
    return std::string();
}

bool CSheetPage::RefuseField(int editId, const std::string& message, bool report) const {
    // A quiet check only answers false, so callers can return RefuseField's result whether they
    // report or not.
    if (!report)
        return false;
    AppMessageBox(m_hWnd, message, LoadUiString(IDS_ERROR_CAPTION), MB_OK | MB_ICONEXCLAMATION);
    HWND edit = ::GetDlgItem(m_hWnd, editId);
    ::SetFocus(edit);
    ::SendMessageA(edit, EM_SETSEL, 0, -1);
    return false;
}
