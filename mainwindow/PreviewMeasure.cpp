/*
 * Counts the lines a text takes when wrapped at word boundaries to a pixel width, summing per-byte
 * widths from the given table. Only spaces and tabs separate words, and only "\n" and "\r" end
 * lines.
 */
#include "mainwindow/PreviewMeasure.h"

namespace {

bool IsBlank(unsigned char c) {
    return c == ' ' || c == '\t';
}

bool IsBreak(unsigned char c) {
    return c == '\n' || c == '\r';
}

} // namespace

int WrappedLineCount(const std::string& text, int width, const CTextWidths& font) {
    const std::size_t n = text.size();
    if (n == 0)
        return 0;
    if (width < 1)
        width = 1;
    const int tabStop = font.tabStop > 0 ? font.tabStop : 1;
    int lines = 1;
    int x = 0; // where the line's last word ends
    bool lineHasWord = false;
    std::size_t i = 0;
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsBreak(c)) {
            // A "\r\n" pair is one break, and a break at the very end of the text adds no line.
            i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
            if (i < n)
                ++lines;
            x = 0;
            lineHasWord = false;
            continue;
        }
        // The blanks before the next word, then the word itself.
        int blanks = x;
        for (; i < n && IsBlank(static_cast<unsigned char>(text[i])); ++i) {
            if (text[i] == '\t')
                blanks = (blanks / tabStop + 1) * tabStop;
            else
                blanks += font.widths[' '];
        }
        int word = 0;
        for (; i < n; ++i) {
            const auto w = static_cast<unsigned char>(text[i]);
            if (IsBlank(w) || IsBreak(w))
                break;
            word += font.widths[w];
        }
        if (word == 0) {
            x = blanks; // blanks at the end of a line hang past the edge
            continue;
        }
        // Wraps only after a word is already on the line, and drops the blanks before the new
        // word. At width 100, x 70 with blanks up to 76 and a 30-wide word gives 106, so a new
        // line starts at x 30. A first word wider than the line is never split.
        if (lineHasWord && blanks + word > width) {
            ++lines;
            x = word;
        } else {
            x = blanks + word;
        }
        lineHasWord = true;
    }
    return lines;
}
