/*
 * Shared base for dialogs built around a checked list view. SetupList centres the dialog and
 * prepares the list, AddColumn and AddRow fill it, InitLayout anchors the controls for resizing,
 * and row text is supplied on demand through RowText.
 */
#include "dialogs/win/CheckListDialog.h"

CCheckListDialog::CCheckListDialog(int dialogId, int listId, int selectAllId, int deselectAllId)
    : CDialogImpl(dialogId), m_listId(listId), m_selectAllId(selectAllId),
      m_deselectAllId(deselectAllId) {}

void CCheckListDialog::SetupList(std::initializer_list<int> buttons) {
    CenterWindow();
    m_buttons.Attach(m_hWnd, buttons);
    CheckListView::Setup(List());
}

void CCheckListDialog::AddColumn(int index, const std::string& title, int width) const {
    // Copied because the list-view column structure takes a non-const text pointer.
    std::string text = title;
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = width;
    column.pszText = text.data();
    ::SendMessageA(List(), LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
}

void CCheckListDialog::AddRow(int index, LPARAM data) const {
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = index;
    // The list asks for the text later and OnGetDispInfo answers; the row's data is the key passed
    // to RowText.
    item.pszText = LPSTR_TEXTCALLBACKA;
    item.lParam = data;
    ::SendMessageA(List(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

void CCheckListDialog::InitLayout() {
    m_layout.Init(m_hWnd);
    m_layout.Add(m_listId, AnchorAll);
    m_layout.Add(m_selectAllId, AnchorLeft | AnchorBottom);
    m_layout.Add(m_deselectAllId, AnchorLeft | AnchorBottom);
    m_layout.Add(IDOK, AnchorRight | AnchorBottom);
    m_layout.Add(IDCANCEL, AnchorRight | AnchorBottom);
}

LRESULT CCheckListDialog::OnSize(UINT, WPARAM, LPARAM, bool&) {
    m_layout.Apply();
    return 0;
}

LRESULT CCheckListDialog::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, bool&) {
    m_layout.OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
    return 0;
}

LRESULT CCheckListDialog::OnCancel(WORD, WORD, HWND, bool&) {
    EndDialog(IDCANCEL);
    return 0;
}

LRESULT CCheckListDialog::OnSelectAll(WORD, WORD id, HWND, bool&) {
    // One handler serves both buttons: the select-all id checks every row, and any other id clears
    // them all.
    CheckListView::SetAllChecks(List(), id == m_selectAllId);
    return 0;
}

LRESULT CCheckListDialog::OnGetDispInfo(int, NMHDR* header, bool&) {
    auto* info = reinterpret_cast<NMLVDISPINFOA*>(header);
    // Nothing to copy when the list asks for no text or gives no room for it.
    if ((info->item.mask & LVIF_TEXT) == 0 || info->item.cchTextMax <= 0)
        return 0;
    // lstrcpynA truncates to the buffer's size and always terminates the string, so long row text
    // is cut off instead of overrunning the buffer.
    const std::string text = RowText(info->item.lParam, info->item.iSubItem);
    ::lstrcpynA(info->item.pszText, text.c_str(), info->item.cchTextMax);
    return 0;
}

LRESULT CCheckListDialog::OnCustomDraw(int, NMHDR* header, bool&) {
    return m_painter.OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(header));
}
