#pragma once
// The height of a preview line without asking the system to lay the text out: the text is
// word-wrapped against a table of the font's character widths, the way the item list draws it
// (breaks between words, line feeds, tabs expanded to tab stops). Filling a list of a hundred
// thousand rows measures each text once, so this has to stay a plain loop over the bytes.
#include <array>
#include <string>

struct CTextWidths {
    std::array<int, 256> widths{}; // advance width of each byte in the system code page
    int tabStop = 8;               // distance between tab stops
};

// The number of lines the text takes in a box `width` pixels wide. Words wrap to the next
// line where they would cross the right edge (the blanks before them go with the break); a
// word wider than the box keeps a line of its own. "\r\n", "\n" and "\r" end a line; a break
// at the very end adds no line. Empty text takes no line.
int WrappedLineCount(const std::string& text, int width, const CTextWidths& font);
