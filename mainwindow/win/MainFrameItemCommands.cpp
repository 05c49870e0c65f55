// The item list's commands from the menus and keys: read, unread, persistent and delete of the
// selected items (three-panel layout, where the list is shown).
#include "mainwindow/win/MainFrame.h"

LRESULT CMainFrame::OnMarkItemRead(WORD, WORD, HWND, bool&) {
    if (m_threePanel && m_itemList.IsWindow())
        m_itemList.MarkSelectedRead();
    return 0;
}

LRESULT CMainFrame::OnMarkItemUnread(WORD, WORD, HWND, bool&) {
    if (m_threePanel && m_itemList.IsWindow())
        m_itemList.MarkSelectedUnread();
    return 0;
}

LRESULT CMainFrame::OnToggleItemPersistent(WORD, WORD, HWND, bool&) {
    if (m_threePanel && m_itemList.IsWindow())
        m_itemList.TogglePersistent();
    return 0;
}

LRESULT CMainFrame::OnDeleteItem(WORD, WORD, HWND, bool&) {
    if (m_threePanel && m_itemList.IsWindow())
        m_itemList.DeleteSelected();
    return 0;
}

LRESULT CMainFrame::OnSaveContents(WORD, WORD, HWND, bool&) {
    // The toolbar's "Save contens as html file" is accepted and does nothing.
    return 0;
}
