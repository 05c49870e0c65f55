#pragma once
// A resizable dialog around one check-box list (CheckListView): its buttons drawn the classic
// way, "Select All" and "Deselect All" checking or clearing every row, striped rows whose texts
// are asked for when shown, the controls anchored as the dialog sizes, and Cancel ending it.
// The dialogs built on it fill the list, say what a row shows and read the checked rows on OK.
#include "dialogs/win/CheckListView.h"
#include "dialogs/win/ClassicButtons.h"
#include "framework/win/AnchorLayout.h"
#include "framework/win/DialogImpl.h"

#include <initializer_list>
#include <string>

class CCheckListDialog : public CDialogImpl {
public:
    BEGIN_MSG_MAP(CCheckListDialog)
    MESSAGE_HANDLER(WM_SIZE, OnSize)
    MESSAGE_HANDLER(WM_GETMINMAXINFO, OnGetMinMaxInfo)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    COMMAND_ID_HANDLER(m_selectAllId, OnSelectAll)
    COMMAND_ID_HANDLER(m_deselectAllId, OnSelectAll)
    NOTIFY_HANDLER(m_listId, LVN_GETDISPINFOA, OnGetDispInfo)
    NOTIFY_HANDLER(m_listId, NM_CUSTOMDRAW, OnCustomDraw)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

protected:
    CCheckListDialog(int dialogId, int listId, int selectAllId, int deselectAllId);

    HWND List() const { return ::GetDlgItem(m_hWnd, m_listId); }
    // At the opening: the dialog centred, `buttons` drawn the classic way, the list's check
    // boxes and full-row selection.
    void SetupList(std::initializer_list<int> buttons);
    void AddColumn(int index, const std::string& title, int width) const;
    // A row at `index` with its item data; its texts come from RowText when it is shown.
    void AddRow(int index, LPARAM data) const;
    // The layout begun: the list grows with the dialog, "Select All" and "Deselect All" stay
    // at the bottom left, OK and Cancel at the bottom right. The dialog adds its other controls.
    void InitLayout();
    // The text a row (its item data) shows in a column.
    virtual std::string RowText(LPARAM data, int column) const = 0;

    CAnchorLayout m_layout;

private:
    LRESULT OnSize(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, bool&);
    LRESULT OnCancel(WORD, WORD, HWND, bool&);
    LRESULT OnSelectAll(WORD, WORD id, HWND, bool&);
    LRESULT OnGetDispInfo(int, NMHDR* header, bool&);
    LRESULT OnCustomDraw(int, NMHDR* header, bool&);

    int m_listId;
    int m_selectAllId;
    int m_deselectAllId;
    CClassicButtons m_buttons;
    CheckListView::CRowPainter m_painter;
};
