#pragma once
// The cells of one row of the item list, kept as one text: for each cell five numbers in
// parentheses (image, check state, state image, colour, text length), the cell text, then the
// field separator '|'. -1 is "not set"; a cell whose numbers are all -1 is empty.
//
// The text is read back by its stored length, so a '|' inside a text (a feed title such as
// "Title | Site") never splits the cell. Pure functions.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct CListCell {
    int image = -1;
    int check = -1;
    int stateImage = -1;
    int color = -1;
    std::string text;
    bool hasText = false; // text length stored (an empty text still counts as set)
    // Not part of the stored record: a stored row gives its own background and style to its
    // cells; an owner that supplies cells (the virtual mode) sets them per cell.
    int background = -1; // index into the extra colours, -1: the row's
    int indent = 0;      // in state-image widths
    int style = -1;      // kStyleBold; -1: the row's

    bool IsEmpty() const {
        return image == -1 && check == -1 && stateImage == -1 && color == -1 && !hasText;
    }
};

constexpr char kCellSeparator = '|';

// Appends one cell's record to a row text.
void AppendCell(std::string& row, const CListCell& cell);
// The record of an empty cell.
std::string EmptyCellRecord();
// Every cell of a row text; reading stops at the first damaged record.
std::vector<CListCell> ReadCells(const std::string& row);
// Only cell `column` of a row text (an empty cell when the row has fewer whole records).
CListCell ReadCellAt(const std::string& row, std::size_t column);
// Replaces cell `column` of a row text (appending empty cells up to it); false when the row
// text is damaged before it.
bool ReplaceCell(std::string& row, std::size_t column, const CListCell& cell);
// Inserts an empty cell before cell `column` (or at the end).
void InsertEmptyCell(std::string& row, std::size_t column);
void RemoveCell(std::string& row, std::size_t column);

// -1, 0 or 1: by text when either cell has text, else by image, check, state image, colour.
int CompareCells(const CListCell& a, const CListCell& b);

// What a sort compares of a cell, its text seen in the row text rather than copied (valid
// while the row text is neither changed nor freed).
struct CListCellKey {
    std::string_view text;
    int values[4] = {-1, -1, -1, -1}; // image, check, state image, colour
};
// Cell `column` of a row text as a sort key (an empty cell when the row has fewer records).
CListCellKey ReadCellKeyAt(const std::string& row, std::size_t column);
// The order CompareCells gives the same cells.
int CompareCellKeys(const CListCellKey& a, const CListCellKey& b);
