/*
 * Writes indent tabs (none when indent is zero or negative), then the text and one newline.
 */
#include "columns/IndentedText.h"

void AppendIndentedLine(std::string& out, int indent, const std::string& text) {
    out.append(static_cast<std::size_t>(indent > 0 ? indent : 0), '\t');
    out += text;
    out += '\n';
}
