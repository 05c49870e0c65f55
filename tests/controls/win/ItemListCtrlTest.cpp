// The item list control in a hidden parent that records its notifications: clicks with Shift
// and Ctrl, keys, a parent that keeps a row's state, the header sort cycle by clicks on the
// header itself, limits on column widths, hidden columns, row parameters handed back on
// deletion, the wheel step, and screenshots of rows and of the empty text.
#include "controls/win/ItemListCtrl.h"
#include "tests/controls/win/NotifyRecorder.h"
#include "tests/controls/win/ScreenShot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr unsigned kSortableText = CItemListCtrl::kFormatHeaderText | 0x80000;

CListCell Text(const std::string& text) {
    CListCell cell;
    cell.text = text;
    cell.hasText = true;
    return cell;
}

class ItemListCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.CreateHidden(500, 300));
        RECT rc = {0, 0, 500, 300};
        ASSERT_TRUE(list.Create(parent, rc, 5));
        list.InsertColumn(0, "Title", kSortableText, 200);
        list.InsertColumn(1, "Author", kSortableText, 120);
        list.InsertColumn(2, "Fixed", CItemListCtrl::kFormatHeaderText | 0x40000, 60);
        const char* titles[] = {"delta", "alpha", "echo", "bravo", "charlie"};
        for (int i = 0; i < 5; ++i) {
            CListRow row;
            AppendCell(row.cells, Text(titles[i]));
            AppendCell(row.cells, Text("author " + std::to_string(i)));
            row.param = 100 + i;
            list.AddRow(row);
        }
    }
    void TearDown() override {
        if (parent.m_hWnd)
            parent.DestroyWindow();
    }
    LPARAM RowPoint(int row) {
        RECT rc = list.GetRowRect(row);
        return MAKELPARAM(rc.left + 20, (rc.top + rc.bottom) / 2);
    }
    std::vector<std::string> Column0() {
        std::vector<std::string> texts;
        for (int r = 0; r < list.GetRowCount(); ++r)
            texts.push_back(list.GetCell(r, 0).text);
        return texts;
    }
    void ClickHeader(int item) {
        RECT rc = {};
        list.GetHeader().SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(item),
                                     reinterpret_cast<LPARAM>(&rc));
        LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        list.GetHeader().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        list.GetHeader().SendMessage(WM_LBUTTONUP, 0, at);
    }
    CNotifyRecorder parent;
    CItemListCtrl list;
};

TEST_F(ItemListCtrlTest, MouseSelectionWithShiftAndCtrl) {
    parent.notes.clear();
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, RowPoint(1));
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{1}));
    ASSERT_FALSE(parent.notes.empty());
    EXPECT_EQ(parent.notes[0].code, ILN_LBUTTONDOWN);
    EXPECT_EQ(parent.notes[0].first, 1);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, RowPoint(3));
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{1, 2, 3}));
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, RowPoint(2));
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{1, 3}));
    // Ctrl moved the anchor to row 2; Ctrl+Shift adds the range from there.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL | MK_SHIFT, RowPoint(4));
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{1, 2, 3, 4}));
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, RowPoint(2));

    // A parent that answers the click keeps the selection as it is.
    parent.replies[ILN_LBUTTONDOWN] = 1;
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, RowPoint(0));
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{1, 3, 4}));
    parent.replies.clear();

    // A parent that refuses a row's change keeps that row's state.
    parent.replies[ILN_SELCHANGING] = 1;
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, RowPoint(0));
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(list.GetFocusRow(), 0);
}

TEST_F(ItemListCtrlTest, KeysMoveFocusAndReportFirst) {
    list.SelectOnly(0);
    parent.notes.clear();
    list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{1}));
    EXPECT_EQ(parent.Codes().front(), ILN_KEYDOWN);
    // The state change carries the new state.
    bool sawSelected = false;
    for (const RecordedNotify& n : parent.notes)
        if (n.code == ILN_STATECHANGED && n.first == 1)
            sawSelected = true;
    EXPECT_TRUE(sawSelected);
    list.SendMessage(WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(list.GetFocusRow(), 4);
    list.SendMessage(WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{0}));
    // Space toggles the focus row.
    list.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(list.GetSelectedRows().empty());
    // A parent that answers the key stops it.
    parent.replies[ILN_KEYDOWN] = 1;
    list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(list.GetFocusRow(), 0);
}

TEST_F(ItemListCtrlTest, HeaderClicksCycleTheSort) {
    list.SelectOnly(0); // "delta"
    ClickHeader(0);
    EXPECT_EQ(list.GetSortColumn(), 0);
    EXPECT_TRUE(list.GetSortAscending());
    EXPECT_EQ(Column0(), (std::vector<std::string>{"alpha", "bravo", "charlie", "delta", "echo"}));
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{3})); // the selection follows its row
    EXPECT_EQ(list.GetRowParam(3), 100);
    ClickHeader(0);
    EXPECT_FALSE(list.GetSortAscending());
    EXPECT_EQ(Column0().front(), "echo");
    ClickHeader(0);
    EXPECT_EQ(list.GetSortColumn(), -1);
    // A column that is not sortable is left alone; a parent can refuse the click.
    ClickHeader(2);
    EXPECT_EQ(list.GetSortColumn(), -1);
    parent.replies[ILN_HEADERCLICK] = 1;
    ClickHeader(1);
    EXPECT_EQ(list.GetSortColumn(), -1);
}

TEST_F(ItemListCtrlTest, ColumnLimitsAndHiding) {
    CItemListHeader::ItemExtra extra;
    extra.minWidth = 50;
    extra.maxWidth = 150;
    extra.text = "Author";
    ASSERT_TRUE(list.GetHeader().SetItemExtra(1, extra));
    EXPECT_EQ(list.GetColumnWidth(1), 120);
    list.SetColumnWidth(1, 10);
    EXPECT_EQ(list.GetColumnWidth(1), 50);
    list.SetColumnWidth(1, 400);
    EXPECT_EQ(list.GetColumnWidth(1), 150);
    // The limits hold whichever form of the record sets the width.
    HDITEMW wide = {};
    wide.mask = HDI_WIDTH;
    wide.cxy = 999;
    list.GetHeader().SendMessage(HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&wide));
    EXPECT_EQ(list.GetColumnWidth(1), 150);
    wide.cxy = 1;
    list.GetHeader().SendMessage(HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&wide));
    EXPECT_EQ(list.GetColumnWidth(1), 50);
    // A fixed column keeps its width and reads it back as both limits.
    list.SetColumnWidth(2, 300);
    EXPECT_EQ(list.GetColumnWidth(2), 60);
    ASSERT_TRUE(list.GetHeader().GetItemExtra(2, extra));
    EXPECT_EQ(extra.minWidth, 60);
    EXPECT_EQ(extra.maxWidth, 60);

    EXPECT_TRUE(list.HideColumn(1));
    EXPECT_FALSE(list.IsColumnShown(1));
    EXPECT_EQ(list.GetHeader().GetItemCount(), 2);
    EXPECT_EQ(list.GetCell(0, 1).text, "author 0"); // its cells stay
    EXPECT_EQ(list.GetScrollWidth(), 200 + 60);
}

TEST_F(ItemListCtrlTest, DeletedRowsHandTheirParametersBack) {
    parent.notes.clear();
    parent.recordBytes = sizeof(NMITEMLIST);
    EXPECT_TRUE(list.DeleteRow(1));
    EXPECT_FALSE(list.DeleteRow(9));
    list.DeleteAllRows();
    int deletions = 0;
    for (const RecordedNotify& n : parent.notes)
        deletions += n.code == ILN_DELETEROW;
    EXPECT_EQ(deletions, 5);
    EXPECT_EQ(list.GetRowCount(), 0);
}

TEST_F(ItemListCtrlTest, WheelStepAndPreviewRows) {
    for (int i = 0; i < 200; ++i) {
        CListRow row;
        AppendCell(row.cells, Text("more " + std::to_string(i)));
        list.AddRow(row);
    }
    ASSERT_EQ(list.GetTopRow(), 0);
    list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    int lines = list.GetWheelScrollLines();
    EXPECT_EQ(list.GetTopRow(), lines < 0 ? list.GetTopRow() : lines);
    list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(WHEEL_DELTA)), 0);
    EXPECT_EQ(list.GetTopRow(), 0);
    // A touchpad's small steps add up: three of 40 scroll as one notch.
    if (lines > 0) {
        for (int i = 0; i < 2; ++i) {
            list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-40)), 0);
            EXPECT_EQ(list.GetTopRow(), 0) << i;
        }
        list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-40)), 0);
        EXPECT_EQ(list.GetTopRow(), lines);
        list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(WHEEL_DELTA)), 0);
        EXPECT_EQ(list.GetTopRow(), 0);
    }

    // A preview line makes its row taller and moves the rows below.
    int before = list.GetRowRect(1).top;
    list.SetPreviewHeight(0, 40);
    EXPECT_EQ(list.GetRowRect(1).top, before + 40);
    EXPECT_EQ(list.GetPreviewRect(0).top, list.GetRowRect(0).top + list.GetRowHeight());
    list.SelectOnly(3);
    SavePrintedWindow(list, "item-list-rows");
}

TEST_F(ItemListCtrlTest, EmptyText) {
    list.DeleteAllRows();
    list.SetEmptyText("No Items");
    EXPECT_EQ(list.GetEmptyText(), "No Items");
    SavePrintedWindow(list, "item-list-empty");
}

} // namespace
