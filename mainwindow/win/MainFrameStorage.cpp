#include "mainwindow/win/MainFrame.h"

#include "columns/ColumnGroup.h"

void CMainFrame::LoadTree() {}

bool CMainFrame::SaveColumns() {
    return false;
}
