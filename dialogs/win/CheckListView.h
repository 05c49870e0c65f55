#pragma once
// The check-box list views of the import dialogs: set-up, checking every row, reading the
// checked rows, and the striped rows with their own selection look (custom draw).
#include <windows.h>

#include <commctrl.h>

#include <vector>

namespace CheckListView {

// Check boxes and full-row selection.
void Setup(HWND list);
void SetAllChecks(HWND list, bool checked);
// The checked rows' item data, in row order.
std::vector<LPARAM> CheckedItemData(HWND list);

// Background of odd rows, and the frame around a selected row.
constexpr COLORREF kStripeColor = RGB(240, 250, 255);
constexpr COLORREF kSelectionFrame = RGB(0, 0, 128);

// Answers the list's NM_CUSTOMDRAW: odd rows striped; the selected row, while the list has
// the focus, in the selection colours with a navy frame.
class CRowPainter {
public:
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW* draw);

private:
    int m_paintedSelected = -1;
};

} // namespace CheckListView
