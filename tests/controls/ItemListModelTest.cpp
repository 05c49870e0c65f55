// The item list's portable parts: the cell records of a row (texts read by their length, so a
// '|' in a title never splits a cell; damaged records stop the reading), the cell compare, the
// selection rules of clicks and keys, the sort cycle and a sort that keeps the selection on its
// rows, and the header's divider range and fill mode.
#include "controls/HeaderFit.h"
#include "controls/ListCells.h"
#include "controls/ListModel.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

CListCell Text(const std::string& text) {
    CListCell cell;
    cell.text = text;
    cell.hasText = true;
    return cell;
}

TEST(ListCellsTest, RoundTripKeepsSeparatorsAndParenthesesInTexts) {
    CListCell image;
    image.image = 1;
    image.color = 3;
    std::vector<CListCell> cells = {image, Text("Title | Site"), Text("(1,2,3,4,5)x|"), Text(""),
                                    CListCell()};
    std::string row;
    for (const CListCell& c : cells)
        AppendCell(row, c);
    std::vector<CListCell> back = ReadCells(row);
    ASSERT_EQ(back.size(), cells.size());
    EXPECT_EQ(back[0].image, 1);
    EXPECT_EQ(back[0].color, 3);
    EXPECT_FALSE(back[0].hasText);
    EXPECT_EQ(back[1].text, "Title | Site");
    EXPECT_EQ(back[2].text, "(1,2,3,4,5)x|");
    EXPECT_TRUE(back[3].hasText);
    EXPECT_TRUE(back[4].IsEmpty());
    EXPECT_EQ(EmptyCellRecord(), "(-1,-1,-1,-1,-1)|");

    EXPECT_TRUE(ReplaceCell(row, 1, Text("New | Title")));
    EXPECT_TRUE(ReplaceCell(row, 7, Text("far")));
    back = ReadCells(row);
    ASSERT_EQ(back.size(), 8u);
    EXPECT_EQ(back[1].text, "New | Title");
    EXPECT_EQ(back[2].text, "(1,2,3,4,5)x|");
    EXPECT_TRUE(back[5].IsEmpty());
    EXPECT_EQ(back[7].text, "far");

    InsertEmptyCell(row, 1);
    RemoveCell(row, 0);
    back = ReadCells(row);
    ASSERT_EQ(back.size(), 8u);
    EXPECT_TRUE(back[0].IsEmpty());
    EXPECT_EQ(back[1].text, "New | Title");
}

TEST(ListCellsTest, RecordsAreWrittenInTheirTextForm) {
    CListCell cell = Text("a|b");
    cell.image = 0;
    cell.check = -1;
    cell.stateImage = 1234567;
    cell.color = -2147483647 - 1;
    std::string row = "x";
    AppendCell(row, cell);
    AppendCell(row, CListCell());
    AppendCell(row, Text(""));
    EXPECT_EQ(row, "x(0,-1,1234567,-2147483648,3)a|b|(-1,-1,-1,-1,-1)|(-1,-1,-1,-1,0)|");
}

TEST(ListCellsTest, DamagedRecordsStopReading) {
    const char* damaged[] = {
        "(1,2,3,4,99)short|",     // length beyond the row
        "(1,2,3,4,5)abcde",       // separator missing
        "(1,2,3,4)abc|",          // four numbers
        "(1,2,3,4,-7)|",          // negative length
        "(99999999999,0,0,0,0)|", // number too long
        "1,2,3,4,0)|",            // no parenthesis
    };
    for (const char* row : damaged) {
        std::string text = std::string("(0,0,0,0,2)ok|") + row;
        std::vector<CListCell> cells = ReadCells(text);
        ASSERT_EQ(cells.size(), 1u) << row;
        EXPECT_EQ(cells[0].text, "ok");
        std::string copy = text;
        EXPECT_FALSE(ReplaceCell(copy, 3, Text("x"))) << row;
    }
}

TEST(ListCellsTest, CompareByTextElseByNumbers) {
    CListCell a, b;
    a.image = 0;
    b.image = 1;
    EXPECT_EQ(CompareCells(a, b), -1);
    EXPECT_EQ(CompareCells(b, a), 1);
    EXPECT_EQ(CompareCells(a, a), 0);
    EXPECT_EQ(CompareCells(Text("b"), Text("a")), 1);
    EXPECT_EQ(CompareCells(Text(""), Text("a")), -1);
    b.text = "x"; // text wins over the images
    a.text = "y";
    EXPECT_EQ(CompareCells(a, b), 1);
}

CListModel Rows(int count) {
    CListModel model;
    for (int i = 0; i < count; ++i) {
        CListRow row;
        AppendCell(row.cells, Text("row " + std::to_string(i)));
        row.param = i + 100;
        model.AddRow(row);
    }
    return model;
}

TEST(ListModelTest, ClicksAndKeys) {
    CListModel m = Rows(10);
    EXPECT_EQ(m.Click(3, false, false), (std::vector<int>{3}));
    EXPECT_EQ(m.Click(6, false, true), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(m.Selected(), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(m.Anchor(), 3);
    // Shift from the same anchor shrinks the range.
    m.Click(4, false, true);
    EXPECT_EQ(m.Selected(), (std::vector<int>{3, 4}));
    // Ctrl toggles and moves the anchor; ctrl+shift adds a range.
    m.Click(8, true, false);
    EXPECT_EQ(m.Selected(), (std::vector<int>{3, 4, 8}));
    m.Click(8, true, false);
    EXPECT_EQ(m.Selected(), (std::vector<int>{3, 4}));
    m.Click(9, true, true);
    EXPECT_EQ(m.Selected(), (std::vector<int>{3, 4, 8, 9}));
    // Keys: ctrl moves only the focus, shift extends from the anchor, plain selects one.
    m.MoveFocus(0, false, true);
    EXPECT_EQ(m.Focus(), 0);
    EXPECT_EQ(m.Selected().size(), 4u);
    m.MoveFocus(2, false, false);
    EXPECT_EQ(m.Selected(), (std::vector<int>{2}));
    m.MoveFocus(50, true, false);
    EXPECT_EQ(m.Focus(), 9);
    EXPECT_EQ(m.Selected().size(), 8u);
    EXPECT_TRUE(m.Click(10, false, false).empty()); // outside the rows
}

TEST(ListModelTest, DeletingReleasesAndShifts) {
    CListModel m = Rows(5);
    std::vector<std::intptr_t> released;
    m.SetReleaseHandler([&](std::intptr_t p) { released.push_back(p); });
    m.Click(1, false, false);
    m.Click(4, true, false);
    EXPECT_TRUE(m.DeleteRow(2));
    EXPECT_FALSE(m.DeleteRow(7));
    EXPECT_EQ(m.Selected(), (std::vector<int>{1, 3}));
    EXPECT_EQ(m.Cell(2, 0).text, "row 3");
    m.DeleteAllRows();
    EXPECT_EQ(released, (std::vector<std::intptr_t>{102, 100, 101, 103, 104}));
    EXPECT_TRUE(m.Selected().empty());
    EXPECT_EQ(m.Focus(), -1);
}

// Rows replaced by what changed: kept rows take their selection and focus with them to their
// new places, new rows come in unselected, and only the parameters no new row carries are
// released.
TEST(ListModelTest, ReplacedRowsKeepTheirSelectionAndReleaseOnlyTheGone) {
    CListModel m = Rows(5); // params 100..104
    std::vector<std::intptr_t> released;
    m.SetReleaseHandler([&](std::intptr_t p) { released.push_back(p); });
    m.Click(1, false, false);
    m.Click(3, true, false); // selected 1 and 3, focus and anchor 3
    ASSERT_EQ(m.Focus(), 3);
    ASSERT_EQ(m.Cell(3, 0).text, "row 3");
    // Two new rows in front, row 2 gone, the rest in their order.
    std::vector<CListRow> rows;
    std::vector<int> from;
    for (int fresh : {200, 201}) {
        CListRow row;
        AppendCell(row.cells, Text("new " + std::to_string(fresh)));
        row.param = fresh;
        rows.push_back(row);
        from.push_back(-1);
    }
    for (int old : {0, 1, 3, 4}) {
        rows.push_back(m.Row(old));
        from.push_back(old);
    }
    m.ReplaceRows(rows, from);
    EXPECT_EQ(m.RowCount(), 6);
    EXPECT_EQ(released, (std::vector<std::intptr_t>{102}));
    EXPECT_EQ(m.Selected(), (std::vector<int>{3, 4}));
    EXPECT_EQ(m.Focus(), 4);
    EXPECT_EQ(m.Anchor(), 4);
    EXPECT_EQ(m.Cell(0, 0).text, "new 200"); // the cache holds no old cells
    EXPECT_EQ(m.Cell(4, 0).text, "row 3");

    // The focus row gone: no focus, and its selection goes with it.
    rows.clear();
    from.clear();
    rows.push_back(m.Row(0));
    from.push_back(0);
    m.ReplaceRows(rows, from);
    EXPECT_EQ(m.Focus(), -1);
    EXPECT_TRUE(m.Selected().empty());
    EXPECT_EQ(released.size(), 6u);
}

TEST(ListModelTest, SortCycleAndSelectionFollowsRows) {
    CListModel m;
    for (const char* t : {"delta", "alpha", "charlie", "bravo", "alpha"}) {
        CListRow row;
        AppendCell(row.cells, Text(t));
        row.param = static_cast<std::intptr_t>(m.RowCount());
        m.AddRow(row);
    }
    m.Click(0, false, false); // "delta"
    EXPECT_TRUE(m.ClickSortColumn(0));
    m.Sort();
    std::vector<std::string> texts;
    for (int i = 0; i < m.RowCount(); ++i)
        texts.push_back(m.Cell(i, 0).text);
    EXPECT_EQ(texts, (std::vector<std::string>{"alpha", "alpha", "bravo", "charlie", "delta"}));
    EXPECT_EQ(m.Row(0).param, 1); // equal keys keep their order
    EXPECT_EQ(m.Row(1).param, 4);
    EXPECT_EQ(m.Selected(), (std::vector<int>{4}));
    EXPECT_EQ(m.Focus(), 4);

    EXPECT_TRUE(m.ClickSortColumn(0));
    EXPECT_FALSE(m.SortAscending());
    m.Sort();
    EXPECT_EQ(m.Cell(0, 0).text, "delta");
    EXPECT_FALSE(m.ClickSortColumn(0));
    EXPECT_EQ(m.SortColumn(), -1);
    EXPECT_TRUE(m.ClickSortColumn(2));
    EXPECT_TRUE(m.SortAscending());
}

TEST(ListModelTest, CacheFollowsChanges) {
    CListModel m = Rows(300);
    EXPECT_EQ(m.Cell(5, 0).text, "row 5");
    EXPECT_EQ(m.Cell(5 + 128, 0).text, "row 133"); // same slot, other row
    EXPECT_TRUE(m.SetCell(5, 0, Text("changed")));
    EXPECT_EQ(m.Cell(5, 0).text, "changed");
    EXPECT_FALSE(m.SetCell(300, 0, Text("x")));
    EXPECT_EQ(m.FindRowByParam(299 + 100), 299);
}

// Virtual rows: the owner is asked for a row only when its cache slot holds another row, a
// sort orders the shown rows by the owner's cells without moving the owner's rows, and a row
// is found by its parameter through the owner.
TEST(ListModelTest, VirtualRowsAskTheOwnerOncePerCachedRow) {
    const char* names[] = {"delta", "alpha", "echo", "bravo", "charlie"};
    std::vector<int> asked;
    CListModel m;
    m.SetVirtual(300, [&](int ownerRow) {
        asked.push_back(ownerRow);
        CListOwnedRow row;
        row.cells.push_back(
            Text(names[ownerRow % 5] + std::string(" ") + std::to_string(ownerRow)));
        row.param = 1000 + ownerRow;
        row.style = ownerRow % 2 ? CListModel::kStyleBold : 0;
        return row;
    });
    EXPECT_TRUE(m.IsVirtual());
    EXPECT_EQ(m.RowCount(), 300);
    EXPECT_TRUE(asked.empty()); // nothing is asked before a row is read
    EXPECT_EQ(m.Cell(7, 0).text, "echo 7");
    EXPECT_EQ(m.Row(7).param, 1007);
    EXPECT_EQ(m.Row(7).style, CListModel::kStyleBold);
    EXPECT_EQ(m.Cell(7, 0).text, "echo 7");
    EXPECT_EQ(asked, (std::vector<int>{7}));         // the cache answers the second time
    EXPECT_EQ(m.Cell(7 + 128, 0).text, "delta 135"); // same slot, other row
    EXPECT_EQ(m.Cell(7, 0).text, "echo 7");
    EXPECT_EQ(asked, (std::vector<int>{7, 135, 7}));
    m.InvalidateCache(7);
    m.Cell(7, 0);
    EXPECT_EQ(asked.size(), 4u);
    // Stored-row operations do nothing to rows the owner keeps.
    EXPECT_EQ(m.AddRow(CListRow()), -1);
    EXPECT_FALSE(m.DeleteRow(0));
    EXPECT_FALSE(m.SetCell(0, 0, Text("x")));
    EXPECT_EQ(m.RowCount(), 300);

    EXPECT_EQ(m.FindRowByParam(1299), 299);
    EXPECT_EQ(m.FindRowByParam(5), -1);

    m.Click(2, false, false); // "echo 2"
    EXPECT_TRUE(m.ClickSortColumn(0));
    m.Sort();
    EXPECT_EQ(m.Cell(0, 0).text, "alpha 1");
    EXPECT_EQ(m.Cell(1, 0).text, "alpha 101");
    EXPECT_EQ(m.Cell(299, 0).text, "echo 97");
    EXPECT_EQ(m.OwnerRow(0), 1);
    EXPECT_EQ(m.Cell(m.Focus(), 0).text, "echo 2"); // the selection follows its row
    EXPECT_EQ(m.Selected(), (std::vector<int>{m.Focus()}));
    EXPECT_EQ(m.Row(m.FindRowByParam(1002)).param, 1002);

    m.SetVirtual(-1, nullptr);
    EXPECT_FALSE(m.IsVirtual());
    EXPECT_EQ(m.RowCount(), 0);
}

int Sum(const std::vector<int>& w) {
    return std::accumulate(w.begin(), w.end(), 0);
}

TEST(HeaderFitTest, DividerRange) {
    std::vector<CHeaderItemLimits> items = {
        {20, 20, 20, true}, {100, 30, 0, false}, {80, 40, 120, false}, {60, 50, 0, false}};
    CWidthRange free = DividerRange(items, 1, false, 0);
    EXPECT_EQ(free.min, 30);
    EXPECT_EQ(free.max, CHeaderItemLimits::kNoMaximum);
    CWidthRange fixed = DividerRange(items, 0, false, 0);
    EXPECT_EQ(fixed.min, 20);
    EXPECT_EQ(fixed.max, 20);
    // Fill mode in 300 pixels: the two to the right need at least 90.
    CWidthRange fill = DividerRange(items, 1, true, 300);
    EXPECT_EQ(fill.max, 300 - 20 - 90);
    EXPECT_EQ(fill.min, 30);
    CWidthRange limited = DividerRange(items, 2, true, 300);
    EXPECT_EQ(limited.max, 120);
    EXPECT_EQ(limited.min, 40);
}

TEST(HeaderFitTest, FillKeepsTotalAndLimits) {
    std::vector<CHeaderItemLimits> items = {
        {20, 20, 20, true}, {150, 30, 0, false}, {100, 40, 0, false}, {50, 20, 60, false}};
    for (int target : {200, 321, 500, 1000, 10}) {
        for (int resized : {-1, 1, 2, 3}) {
            std::vector<int> w = FitHeaderWidths(items, resized, target);
            int minSum = 20 + 30 + 40 + 20;
            EXPECT_EQ(Sum(w), std::max(target, minSum)) << target << " " << resized;
            EXPECT_EQ(w[0], 20);
            for (std::size_t i = 1; i < items.size(); ++i) {
                EXPECT_GE(w[i], items[i].minWidth);
                EXPECT_LE(w[i], items[i].Max());
            }
        }
    }
    // Widening column 1 narrows those to its right in proportion.
    items[1].width = 200;
    std::vector<int> w = FitHeaderWidths(items, 1, 320);
    EXPECT_EQ(w[1], 200);
    EXPECT_EQ(w[2] + w[3], 100);
    EXPECT_GT(w[2], w[3]);
}

} // namespace
