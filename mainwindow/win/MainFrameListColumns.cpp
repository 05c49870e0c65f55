// "Show Title", "Show Received Date", "Show Subject", "Show Author" and "Show Flagged": the
// item list's optional columns on and off, remembered in the settings.
#include "mainwindow/win/MainFrame.h"

LRESULT CMainFrame::OnShowListColumn(WORD, WORD id, HWND, bool&) {
    int column = -1;
    switch (id) {
    case ID_SHOW_TITLE:
        column = CItemListView::COL_TITLE;
        break;
    case ID_SHOW_RECEIVED:
        column = CItemListView::COL_RECEIVED;
        break;
    case ID_SHOW_SUBJECT:
        column = CItemListView::COL_SUBJECT;
        break;
    case ID_SHOW_AUTHOR:
        column = CItemListView::COL_AUTHOR;
        break;
    case ID_SHOW_FLAGGED:
        column = CItemListView::COL_FLAGGED;
        break;
    default:
        return 0;
    }
    UISetCheck(id, m_itemList.ToggleColumn(column));
    return 0;
}
