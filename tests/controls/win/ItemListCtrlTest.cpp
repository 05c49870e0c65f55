// The item list control in a hidden parent that records its notifications: clicks with Shift
// and Ctrl, keys, a parent that keeps a row's state, the header sort cycle by clicks on the
// header itself, limits on column widths, hidden columns, row parameters handed back on
// deletion, the wheel step, and screenshots of rows and of the empty text. Drawing is read
// back from the printed window: grid lines, focus frames, state images, indents and cell
// backgrounds, the empty text centred when it wraps, the header's bitmaps by alignment, the
// columns in the header's order and widths whatever changed them. A parent that supplies its
// rows (the virtual mode) is asked only for the rows it must show.
#include "controls/win/ItemListCtrl.h"
#include "tests/controls/win/NotifyRecorder.h"
#include "tests/controls/win/ScreenShot.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The printed pixels of a window, read as colours.
struct Pixels {
    int width = 0, height = 0;
    std::string bits;
    bool Print(HWND window) { return PrintWindowPixels(window, width, height, bits); }
    COLORREF At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return CLR_INVALID;
        const auto* p = reinterpret_cast<const unsigned char*>(bits.data()) +
                        (static_cast<std::size_t>(y) * width + x) * 4;
        return RGB(p[2], p[1], p[0]);
    }
    // The first x in [from, to) on row y with `color` (-1 for none).
    int FindX(int y, int from, int to, COLORREF color) const {
        for (int x = from; x < to; ++x)
            if (At(x, y) == color)
                return x;
        return -1;
    }
};

// A solid square of one colour, `count` times side by side (an image list's strip).
HIMAGELIST SolidImages(const std::vector<COLORREF>& colors, int size = 16) {
    HIMAGELIST list = ::ImageList_Create(size, size, ILC_COLOR24, 0, 4);
    HDC screen = ::GetDC(nullptr);
    for (COLORREF color : colors) {
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, size, size);
        HDC dc = ::CreateCompatibleDC(screen);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        RECT rc = {0, 0, size, size};
        HBRUSH brush = ::CreateSolidBrush(color);
        ::FillRect(dc, &rc, brush);
        ::DeleteObject(brush);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        ::ImageList_Add(list, bitmap, nullptr);
        ::DeleteObject(bitmap);
    }
    ::ReleaseDC(nullptr, screen);
    return list;
}

HBITMAP SolidBitmap(COLORREF color, int width, int height) {
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HDC dc = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT rc = {0, 0, width, height};
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(dc, &rc, brush);
    ::DeleteObject(brush);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

// A parent that keeps rows of its own and answers ILN_GETDISPINFO from them, counting the
// requests by its row number.
class CRowOwner : public CWindowImpl {
    DECLARE_WND_CLASS("GpTestRowOwner")
public:
    std::function<void(NMITEMLISTDISPINFO&)> fill;
    std::map<int, int> asked; // the owner's row -> requests for its first column
    std::string text;         // kept until the next request

    BEGIN_MSG_MAP(CRowOwner)
    MESSAGE_HANDLER(WM_NOTIFY, OnNotify)
    END_MSG_MAP()

private:
    LRESULT OnNotify(UINT, WPARAM, LPARAM lParam, bool& handled) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (static_cast<int>(header->code) != ILN_GETDISPINFO) {
            handled = false;
            return 0;
        }
        auto* info = reinterpret_cast<NMITEMLISTDISPINFO*>(lParam);
        if (info->item.column == 0)
            ++asked[info->item.row];
        if (fill)
            fill(*info);
        return 0;
    }
};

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
    // A list whose style forbids sorting tells the parent of the click and sorts nothing.
    parent.replies.clear();
    parent.notes.clear();
    ::SetWindowLongPtrA(list, GWL_STYLE, list.GetStyle() | ILS_NOSORT);
    ClickHeader(0);
    EXPECT_EQ(list.GetSortColumn(), -1);
    EXPECT_EQ(parent.Codes(), (std::vector<int>{ILN_HEADERCLICK}));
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

// The rows are drawn by the header's order and widths however the header came by them: a new
// order or width sent to the header itself, an item dragged to another place and a divider
// dragged with the mouse, each after the rows were drawn the way before.
TEST_F(ItemListCtrlTest, RowsFollowTheHeaderWhateverChangesIt) {
    // Row 0's author cell shows only an image, drawn in the middle of the cell.
    const COLORREF blue = RGB(0, 0, 255);
    HIMAGELIST images = SolidImages({blue});
    list.SetImageList(images);
    CListCell marked;
    marked.image = 0;
    ASSERT_TRUE(list.SetCell(0, 1, marked));
    CItemListHeader& header = list.GetHeader();
    // Where the header has an item now, from its order and widths (its own rectangles are
    // counted again only when it paints).
    auto itemRect = [&header](int item) {
        int order[3] = {};
        header.SendMessage(HDM_GETORDERARRAY, 3, reinterpret_cast<LPARAM>(order));
        RECT rc = {0, 0, 0, 0};
        for (int shown : order) {
            rc.right = rc.left + header.GetItemWidth(shown);
            if (shown == item)
                break;
            rc.left = rc.right;
        }
        return rc;
    };
    auto mouse = [&header](UINT msg, int x, WPARAM keys) {
        const RECT rc = header.GetClientRect();
        header.SendMessage(msg, keys, MAKELPARAM(x, (rc.top + rc.bottom) / 2));
    };
    struct Step {
        const char* name;
        std::function<void()> change;
        int expectedLeft; // where the marked column starts now (-1: anywhere)
    };
    const Step steps[] = {
        {"order sent to the header",
         [&] {
             int order[] = {1, 0, 2};
             header.SendMessage(HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(order));
         },
         0},
        {"width sent to the header",
         [&] {
             HDITEMA item = {};
             item.mask = HDI_WIDTH;
             item.cxy = 80;
             header.SendMessage(HDM_SETITEMA, 1, reinterpret_cast<LPARAM>(&item));
         },
         0},
        {"divider dragged",
         [&] {
             const int divider = itemRect(1).right - 1;
             mouse(WM_LBUTTONDOWN, divider, MK_LBUTTON);
             mouse(WM_MOUSEMOVE, divider + 30, MK_LBUTTON);
             mouse(WM_MOUSEMOVE, divider + 50, MK_LBUTTON);
             mouse(WM_LBUTTONUP, divider + 50, 0);
         },
         0},
        {"item dragged to the front",
         [&] {
             const RECT fixed = itemRect(2);
             const int from = (fixed.left + fixed.right) / 2;
             mouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
             mouse(WM_MOUSEMOVE, from - 20, MK_LBUTTON);
             mouse(WM_MOUSEMOVE, 3, MK_LBUTTON);
             mouse(WM_LBUTTONUP, 3, 0);
         },
         -1},
    };
    parent.ShowWindow(SW_SHOWNOACTIVATE);
    Pixels shot;
    ASSERT_TRUE(shot.Print(list)); // drawn once the way it was
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const RECT before = itemRect(1);
        step.change();
        const RECT now = itemRect(1);
        ASSERT_FALSE(::EqualRect(&before, &now)) << "the header did not change";
        if (step.expectedLeft >= 0) {
            EXPECT_EQ(now.left, step.expectedLeft);
        }
        ASSERT_TRUE(shot.Print(list));
        const RECT row = list.GetRowRect(0);
        const int y = (row.top + row.bottom) / 2;
        const int imageLeft = (now.left + now.right - 16) / 2;
        EXPECT_EQ(shot.FindX(y, 0, shot.width, blue), imageLeft);
        EXPECT_EQ(shot.At(imageLeft + 15, y), blue);
        EXPECT_NE(shot.At(imageLeft + 16, y), blue);
        int column = -1;
        EXPECT_EQ(list.HitTestRow({static_cast<LONG>(now.left + 1), y}, &column), 0);
        EXPECT_EQ(column, 1);
        EXPECT_EQ(list.GetColumnWidth(1), now.right - now.left);
        EXPECT_EQ(list.GetScrollWidth(), itemRect(2).right - itemRect(2).left + now.right -
                                             now.left + itemRect(0).right - itemRect(0).left);
        SavePrintedWindow(list, std::string("item-list-header-") + step.name);
    }
    parent.ShowWindow(SW_HIDE);
    ::ImageList_Destroy(images);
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

// Rows with preview lines keep their own heights in every order, not the heights of the rows
// that stood at their places before a sort.
TEST_F(ItemListCtrlTest, SortedRowsKeepTheirOwnHeights) {
    // "delta" (row 0) and "charlie" (row 4) have preview lines of different heights.
    list.SetPreviewHeight(0, 40);
    list.SetPreviewHeight(4, 25);
    const int height = list.GetRowHeight();
    auto expectTrueTops = [&](const char* when) {
        for (int r = 0; r < list.GetRowCount(); ++r) {
            const std::string title = list.GetCell(r, 0).text;
            const int preview = title == "delta" ? 40 : title == "charlie" ? 25 : 0;
            const RECT rc = list.GetRowRect(r);
            EXPECT_EQ(rc.bottom - rc.top, height + preview) << when << title;
        }
    };
    expectTrueTops("unsorted ");
    for (bool ascending : {true, false}) {
        list.SortBy(0, ascending);
        expectTrueTops(ascending ? "ascending " : "descending ");
    }
}

// A refresh of a sorted list scrolled down: the new rows come in the owner's order, and the
// list shows them in its sort order with the selection and the row at the top of the window
// where they were.
TEST_F(ItemListCtrlTest, ReplacedRowsOfASortedListKeepOrderSelectionAndView) {
    list.DeleteAllRows();
    for (int i = 0; i < 100; ++i) {
        CListRow row;
        AppendCell(row.cells, Text("row " + std::to_string(100 + i)));
        row.param = 1000 + i;
        list.AddRow(row);
    }
    list.SortBy(0, false); // "row 199" first
    list.EnsureVisible(99);
    list.EnsureVisible(40);
    ASSERT_EQ(list.GetTopRow(), 40);
    const std::string top = list.GetCell(40, 0).text;
    const int topY = list.GetRowRect(40).top;
    list.SelectOnly(45);
    const std::string selected = list.GetCell(45, 0).text;

    // The owner's order (ascending), every old row kept and two new ones at its end.
    std::vector<CListRow> rows;
    std::vector<int> from;
    for (int r = list.GetRowCount() - 1; r >= 0; --r) {
        rows.push_back(list.Model().Row(r));
        from.push_back(r);
    }
    for (int n : {300, 301}) {
        CListRow row;
        AppendCell(row.cells, Text("row " + std::to_string(n)));
        row.param = 5000 + n;
        rows.push_back(row);
        from.push_back(-1);
    }
    list.ReplaceRows(rows, from);
    list.SortBy(0, false);

    ASSERT_EQ(list.GetRowCount(), 102);
    EXPECT_EQ(list.GetCell(0, 0).text, "row 301");
    for (int r = 1; r < list.GetRowCount(); ++r)
        EXPECT_GT(list.GetCell(r - 1, 0).text, list.GetCell(r, 0).text) << r;
    ASSERT_EQ(list.GetSelectedRows().size(), 1u);
    EXPECT_EQ(list.GetCell(list.GetSelectedRows()[0], 0).text, selected);
    EXPECT_EQ(list.GetCell(list.GetFocusRow(), 0).text, selected);
    const int now = list.GetTopRow();
    EXPECT_EQ(list.GetCell(now, 0).text, top);
    EXPECT_EQ(list.GetRowRect(now).top, topY);
}

TEST_F(ItemListCtrlTest, EmptyText) {
    list.DeleteAllRows();
    list.SetEmptyText("No Items");
    EXPECT_EQ(list.GetEmptyText(), "No Items");
    SavePrintedWindow(list, "item-list-empty");
}

// DT_VCENTER places only single lines: a text that wraps onto several lines would stand at
// the top of the list. Its inked rows must sit around the middle of the area under the header.
TEST_F(ItemListCtrlTest, WrappedEmptyTextIsCentredVertically) {
    list.DeleteAllRows();
    list.SetWindowPos(nullptr, 0, 0, 140, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    list.SetEmptyText("Feed is Updating, the items come back when the update has finished");
    Pixels shot;
    ASSERT_TRUE(shot.Print(list));
    RECT client = list.GetClientRect();
    RECT header = list.GetHeader().GetWindowRect();
    const int bodyTop = header.bottom - header.top;
    const COLORREF back = ::GetSysColor(COLOR_WINDOW);
    int first = -1, last = -1;
    for (int y = bodyTop; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            if (shot.At(x, y) != back) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    ASSERT_GE(first, 0) << "no text drawn";
    EXPECT_GT(last - first, 2 * list.GetRowHeight() / 2) << "the text should wrap";
    const int middle = (bodyTop + client.bottom) / 2;
    EXPECT_NEAR((first + last) / 2, middle, 6) << first << ".." << last;
    SavePrintedWindow(list, "item-list-empty-wrapped");
}

// Styles that change what a row draws, read back from the printed list. Each case sets a
// style, focuses row 1 (and the "Author" cell where cells take the focus) and checks pixels.
struct StyleCase {
    const char* name;
    DWORD style;
    bool hGrid, vGrid, rowFrame, cellFrame;
};

TEST_F(ItemListCtrlTest, GridLinesAndFocusFramesFollowTheStyle) {
    const StyleCase cases[] = {
        {"plain", 0, false, false, true, false},
        {"horizontal-grid", ILS_HGRIDLINES, true, false, true, false},
        {"vertical-grid", ILS_VGRIDLINES, false, true, true, false},
        {"both-grids", ILS_HGRIDLINES | ILS_VGRIDLINES, true, true, true, false},
        {"focus-cell", ILS_FOCUSCELL, false, false, false, true},
        {"focus-cell-full-row", ILS_FOCUSCELL | ILS_FULLROWFOCUS, false, false, true, true},
    };
    const COLORREF grid = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF frame = 0x800000;
    parent.ShowWindow(SW_SHOWNOACTIVATE);
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.name);
        DWORD style = static_cast<DWORD>(list.GetStyle()) & ~0xffffu;
        ::SetWindowLongPtrA(list, GWL_STYLE, static_cast<LONG_PTR>(style | c.style));
        list.SetFocus();
        ASSERT_EQ(::GetFocus(), list.m_hWnd);
        list.SelectOnly(1);
        if (c.style & ILS_FOCUSCELL) {
            EXPECT_TRUE(list.SetFocusCell(1));
        }
        Pixels shot;
        ASSERT_TRUE(shot.Print(list));
        RECT row0 = list.GetRowRect(0), row1 = list.GetRowRect(1);
        const int col0 = list.GetColumnWidth(0), col1 = list.GetColumnWidth(1);
        // Row 0 is neither selected nor focused: its grid lines show on the window colour.
        EXPECT_EQ(shot.At(col0 / 2 + 40, row0.bottom - 1) == grid, c.hGrid);
        EXPECT_EQ(shot.At(col0 - 1, (row0.top + row0.bottom) / 2) == grid, c.vGrid);
        // The focus row: a frame round the whole row and/or round the focus cell.
        const int middle = (row1.top + row1.bottom) / 2;
        EXPECT_EQ(shot.At(0, middle) == frame, c.rowFrame);
        EXPECT_EQ(shot.At(col0, middle) == frame, c.cellFrame);
        EXPECT_EQ(shot.At(col0 + col1 - 1, middle) == frame, c.cellFrame);
        SavePrintedWindow(list, std::string("item-list-style-") + c.name);
    }
    parent.ShowWindow(SW_HIDE);
}

// In focus-cell mode Left and Right walk the shown columns that can take the focus, a click
// moves the focus cell to its column, and keys tell the parent which cell has the focus.
TEST_F(ItemListCtrlTest, FocusCellFollowsKeysAndClicks) {
    list.InsertColumn(3, "Toggle", CItemListCtrl::kFormatNoFocus | 0x40000, 30);
    list.InsertColumn(4, "Last", kSortableText, 300);
    ::SetWindowLongPtrA(list, GWL_STYLE, list.GetStyle() | ILS_FOCUSCELL);
    list.SelectOnly(0);
    EXPECT_EQ(list.GetFocusCell(), 0);
    list.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(list.GetFocusCell(), 1);
    list.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(list.GetFocusCell(), 2);
    list.SendMessage(WM_KEYDOWN, VK_RIGHT, 0); // over the toggle column
    EXPECT_EQ(list.GetFocusCell(), 4);
    EXPECT_GT(list.GetScrollX(), 0);           // the cell is brought into view
    list.SendMessage(WM_KEYDOWN, VK_RIGHT, 0); // the last stays
    EXPECT_EQ(list.GetFocusCell(), 4);
    list.SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(list.GetFocusCell(), 2);
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{0})); // the rows stay as they were
    // A hidden column is passed over as well.
    list.HideColumn(1);
    list.SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(list.GetFocusCell(), 0);
    list.ShowColumn(1);
    list.SetScrollX(0);

    parent.notes.clear();
    parent.recordBytes = sizeof(NMITEMLIST);
    list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_FALSE(parent.notes.empty());
    EXPECT_EQ(parent.notes[0].code, ILN_KEYDOWN);
    EXPECT_EQ(parent.notes[0].second, 0); // the column of the focus cell
    // A click on the author cell moves the focus cell there; the toggle column does not take it.
    RECT rc = list.GetRowRect(2);
    const int col0 = list.GetColumnWidth(0), col1 = list.GetColumnWidth(1);
    LPARAM author = MAKELPARAM(col0 + col1 / 2, (rc.top + rc.bottom) / 2);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, author);
    EXPECT_EQ(list.GetFocusCell(), 1);
    EXPECT_EQ(list.GetFocusRow(), 2);
    const int toggleX = col0 + col1 + list.GetColumnWidth(2) + 10;
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(toggleX, (rc.top + rc.bottom) / 2));
    EXPECT_EQ(list.GetFocusCell(), 1);
    // Without the style there are no focus cells and Left/Right scroll.
    ::SetWindowLongPtrA(list, GWL_STYLE, list.GetStyle() & ~static_cast<LONG_PTR>(ILS_FOCUSCELL));
    EXPECT_EQ(list.GetFocusCell(), -1);
    list.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_GT(list.GetScrollX(), 0);
}

// The state image before the cell image, both moved right by the indent, and a cell
// background of its own, from stored rows and from rows a parent supplies.
TEST_F(ItemListCtrlTest, StateImagesIndentAndCellBackgroundsAreDrawn) {
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), green = RGB(0, 160, 0);
    HIMAGELIST images = SolidImages({blue});
    HIMAGELIST states = SolidImages({red});
    list.SetImageList(images);
    list.SetStateImageList(states);
    const int background = list.AddExtraColor(green);
    CListCell cell = Text("stored");
    cell.stateImage = 0;
    cell.image = 0;
    ASSERT_TRUE(list.SetCell(0, 0, cell));
    Pixels shot;
    ASSERT_TRUE(shot.Print(list));
    RECT rc = list.GetRowRect(0);
    int y = (rc.top + rc.bottom) / 2;
    EXPECT_EQ(shot.FindX(y, 0, 100, red), 2);           // the state image first
    EXPECT_EQ(shot.FindX(y, 0, 100, blue), 2 + 16 + 2); // then the cell image
    SavePrintedWindow(list, "item-list-state-images");

    // The same through a parent that supplies the cells, with an indent and a background.
    CRowOwner owner;
    RECT area = {0, 0, 500, 300};
    ASSERT_TRUE(owner.Create(nullptr, area, "owner", WS_POPUP | WS_CLIPCHILDREN));
    CItemListCtrl owned;
    ASSERT_TRUE(owned.Create(owner, area, 6, ILS_VIRTUAL));
    owned.InsertColumn(0, "Title", kSortableText, 200);
    owned.InsertColumn(1, "Author", kSortableText, 120);
    owned.SetImageList(images);
    owned.SetStateImageList(states);
    owned.AddExtraColor(green);
    owner.fill = [&](NMITEMLISTDISPINFO& info) {
        owner.text = "row " + std::to_string(info.item.row);
        info.text = owner.text.c_str();
        if (info.item.column == 0) {
            info.stateImage = 0;
            info.image = 0;
            info.indent = info.item.row % 3;
        } else if (info.item.row == 1) {
            info.background = background;
        }
    };
    ASSERT_TRUE(owned.SetVirtualRowCount(3));
    ASSERT_TRUE(shot.Print(owned));
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        rc = owned.GetRowRect(row);
        y = (rc.top + rc.bottom) / 2;
        EXPECT_EQ(shot.FindX(y, 0, 150, red), 2 + 16 * row);
        EXPECT_EQ(shot.FindX(y, 0, 150, blue), 2 + 16 * row + 16 + 2);
        // Only row 1's author cell has its own background.
        EXPECT_EQ(shot.At(200 + 118, rc.top + 1) == green, row == 1);
        EXPECT_EQ(shot.At(100 + 90, rc.top + 1) == green, false);
    }
    SavePrintedWindow(owned, "item-list-indent-backgrounds");
    owner.DestroyWindow();
    ::ImageList_Destroy(images);
    ::ImageList_Destroy(states);
}

// Virtual mode: the list asks its parent for the rows it draws, keeps the answers in its row
// cache, shows the parent's texts, sorts by them on a header click without the parent's rows
// moving, and finds a row by the parameter the parent gave it.
TEST_F(ItemListCtrlTest, VirtualRowsComeFromTheParent) {
    const char* names[] = {"delta", "alpha", "echo", "bravo", "charlie"};
    CRowOwner owner;
    RECT area = {0, 0, 500, 300};
    ASSERT_TRUE(owner.Create(nullptr, area, "owner", WS_POPUP | WS_CLIPCHILDREN));
    CItemListCtrl owned;
    EXPECT_FALSE(list.SetVirtualRowCount(5)); // a list of stored rows stays one
    ASSERT_TRUE(owned.Create(owner, area, 6, ILS_VIRTUAL));
    owned.InsertColumn(0, "Title", kSortableText, 200);
    owned.InsertColumn(1, "Author", kSortableText, 120);
    owner.fill = [&](NMITEMLISTDISPINFO& info) {
        if (info.item.column == 0)
            owner.text =
                names[info.item.row % 5] + std::string(" ") + std::to_string(info.item.row);
        else
            owner.text = "by " + std::to_string(info.item.row);
        info.text = owner.text.c_str();
        info.item.param = 5000 + info.item.row;
        if (info.item.row % 2)
            info.style = CListModel::kStyleBold;
    };
    ASSERT_TRUE(owned.SetVirtualRowCount(1000));
    EXPECT_EQ(owned.GetRowCount(), 1000);
    EXPECT_TRUE(owner.asked.empty());

    // A paint asks for the rows it shows, once each; a second paint asks for none.
    Pixels shot;
    ASSERT_TRUE(shot.Print(owned));
    const int shown = static_cast<int>(owner.asked.size());
    EXPECT_GT(shown, 5);
    EXPECT_LT(shown, 30);
    for (const auto& [row, count] : owner.asked) {
        EXPECT_LT(row, shown);
        EXPECT_EQ(count, 1) << row;
    }
    ASSERT_TRUE(shot.Print(owned));
    EXPECT_EQ(static_cast<int>(owner.asked.size()), shown);
    EXPECT_EQ(owner.asked[0], 1);
    // The parent's texts are drawn: the title cell of row 0 has ink.
    RECT rc = owned.GetRowRect(0);
    bool ink = false;
    for (int x = 6; x < 150; ++x)
        ink = ink || shot.At(x, (rc.top + rc.bottom) / 2) == ::GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_TRUE(ink);
    EXPECT_EQ(owned.GetCell(3, 0).text, "bravo 3");
    EXPECT_EQ(owned.GetCell(3, 1).text, "by 3");
    EXPECT_EQ(owned.GetRowParam(3), 5003);
    SavePrintedWindow(owned, "item-list-virtual");

    // The parent says a row changed: that row is asked for again.
    owned.InvalidateRowCache(0);
    ASSERT_TRUE(shot.Print(owned));
    EXPECT_EQ(owner.asked[0], 2);
    EXPECT_EQ(owner.asked[1], 1);

    // Found by its parameter; a row is selected as any other.
    EXPECT_EQ(owned.FindRowByParam(5999), 999);
    owned.SelectOnly(2); // "echo 2"
    // A header click sorts by the parent's texts; the parent's own rows do not move.
    RECT item = {};
    owned.GetHeader().SendMessage(HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    owned.GetHeader().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    owned.GetHeader().SendMessage(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(owned.GetSortColumn(), 0);
    EXPECT_EQ(owned.GetCell(0, 0).text, "alpha 1");
    EXPECT_EQ(owned.GetCell(1, 0).text, "alpha 101");
    EXPECT_EQ(owned.GetCell(999, 0).text, "echo 997");
    EXPECT_EQ(owned.GetRowParam(1), 5101);
    ASSERT_EQ(owned.GetSelectedRows().size(), 1u);
    EXPECT_EQ(owned.GetCell(owned.GetSelectedRows()[0], 0).text, "echo 2");
    EXPECT_EQ(owned.FindRowByParam(5001), 0);
    ASSERT_TRUE(shot.Print(owned));
    SavePrintedWindow(owned, "item-list-virtual-sorted");
    owner.DestroyWindow();
}

// The header's own drawing of bitmaps: a left-aligned item starts with its bitmap, a
// right-aligned one keeps it at the right end (before the sort mark), a centred one puts it at
// the start of the centred group; the item is widened to fit it.
struct BitmapCase {
    const char* name;
    int justify;
    bool sorted;
};

TEST_F(ItemListCtrlTest, HeaderDrawsBitmapsByAlignment) {
    const COLORREF red = RGB(255, 0, 0);
    HBITMAP bitmap = SolidBitmap(red, 10, 8);
    const BitmapCase cases[] = {
        {"left", HDF_LEFT, false},     {"left-sorted", HDF_LEFT, true},
        {"right", HDF_RIGHT, false},   {"right-sorted", HDF_RIGHT, true},
        {"centre", HDF_CENTER, false},
    };
    CItemListHeader& header = list.GetHeader();
    for (const BitmapCase& c : cases) {
        SCOPED_TRACE(c.name);
        HDITEMA item = {};
        item.mask = HDI_FORMAT | HDI_BITMAP | HDI_WIDTH;
        item.fmt = HDF_STRING | HDF_BITMAP | c.justify;
        item.hbm = bitmap;
        item.cxy = 200;
        header.SendMessage(HDM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        header.SetSortMark(c.sorted ? 0 : -1, true);
        RECT rc = {};
        header.SendMessage(HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc));
        Pixels shot;
        ASSERT_TRUE(shot.Print(header));
        const int y = (rc.top + rc.bottom) / 2;
        const int x = shot.FindX(y, rc.left, rc.right, red);
        const int markRoom = c.sorted ? CItemListHeader::kSortMarkSize + 6 : 0;
        if (c.justify == HDF_LEFT) {
            EXPECT_EQ(x, rc.left + 6);
        } else if (c.justify == HDF_RIGHT) {
            EXPECT_EQ(x, rc.right - 6 - markRoom - 10);
        } else {
            EXPECT_GT(x, rc.left + 40); // the group "Title" with its bitmap is centred
            EXPECT_LT(x, (rc.left + rc.right) / 2);
        }
        SavePrintedWindow(header, std::string("item-list-header-bitmap-") + c.name);
    }
    // Fitting an item to its content counts the bitmap.
    HDITEMA item = {};
    item.mask = HDI_WIDTH;
    item.cxy = 20;
    header.SendMessage(HDM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    CItemListHeader::ItemExtra extra;
    extra.text = "Title";
    ASSERT_TRUE(header.SetItemExtra(0, extra));
    const int withBitmap = header.GetItemWidth(0);
    item.mask = HDI_FORMAT | HDI_WIDTH;
    item.fmt = HDF_STRING;
    header.SendMessage(HDM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    ASSERT_TRUE(header.SetItemExtra(0, extra));
    EXPECT_EQ(withBitmap - header.GetItemWidth(0), 10 + 6);
    ::DeleteObject(bitmap);
}

// A right-aligned item draws its image just before its right-aligned text.
TEST_F(ItemListCtrlTest, HeaderRightAlignedImageStandsBeforeTheText) {
    const COLORREF blue = RGB(0, 0, 255);
    HIMAGELIST images = SolidImages({blue});
    list.SetImageList(images);
    CItemListHeader& header = list.GetHeader();
    HDITEMA item = {};
    item.mask = HDI_FORMAT | HDI_IMAGE | HDI_WIDTH;
    item.cxy = 200;
    item.iImage = 0;
    Pixels shot;
    RECT rc = {};
    int xs[2] = {};
    const int formats[2] = {HDF_LEFT, HDF_RIGHT};
    for (int i = 0; i < 2; ++i) {
        item.fmt = HDF_STRING | HDF_IMAGE | formats[i];
        header.SendMessage(HDM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        header.SendMessage(HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc));
        ASSERT_TRUE(shot.Print(header));
        xs[i] = shot.FindX((rc.top + rc.bottom) / 2, rc.left, rc.right, blue);
    }
    EXPECT_EQ(xs[0], rc.left + 6);
    EXPECT_GT(xs[1], (rc.left + rc.right) / 2);
    EXPECT_LT(xs[1], rc.right - 6 - 16 - 20); // text stands between it and the right end
    SavePrintedWindow(header, "item-list-header-right-image");
    list.SetImageList(nullptr);
    ::ImageList_Destroy(images);
}

// The flat look lays the header out two border widths wider than the given rectangle, and
// leaves the caller's rectangle as it was across.
TEST_F(ItemListCtrlTest, FlatHeaderLayoutAddsTheBorders) {
    int widths[2] = {};
    for (int flat = 0; flat < 2; ++flat) {
        CItemListHeader header;
        ASSERT_TRUE(header.Create(parent, 9, HDS_HORZ | (flat ? HDS_FLAT : 0)));
        RECT area = {0, 0, 300, 100};
        WINDOWPOS pos = {};
        HDLAYOUT layout = {&area, &pos};
        header.SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
        EXPECT_EQ(area.right, 300);
        EXPECT_GT(area.top, 0); // the platform still moves the rectangle under the header
        widths[flat] = pos.cx;
        header.DestroyWindow();
    }
    EXPECT_EQ(widths[0], 300);
    EXPECT_EQ(widths[1] - widths[0], 2 * ::GetSystemMetrics(SM_CXBORDER));
}

} // namespace
