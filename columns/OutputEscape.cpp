#include "columns/OutputEscape.h"

#include "foundation/HtmlAttributes.h"

namespace {

enum class Place { Text, QuotedValue, OpenValue };

// Where the next byte of the output stands: in text, or inside the last tag (in a quoted
// value, or at a place where an unquoted value would begin).
Place PlaceAtEnd(const std::string& out) {
    const std::size_t open = out.rfind('<');
    if (open == std::string::npos)
        return Place::Text;
    const std::size_t close = out.find('>', open);
    if (close != std::string::npos)
        return Place::Text;
    char quote = 0;
    for (std::size_t i = open + 1; i < out.size(); ++i) {
        const char c = out[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        }
    }
    return quote ? Place::QuotedValue : Place::OpenValue;
}

} // namespace

void AppendOutputValue(std::string& out, const std::string& value, OutputValueKind kind) {
    const Place place = PlaceAtEnd(out);
    if (kind == OutputValueKind::Html && place == Place::Text) {
        out += value;
        return;
    }
    const std::string safe =
        kind == OutputValueKind::Address && HTML::IsScriptAddress(value) ? std::string() : value;
    if (place == Place::OpenValue) {
        // An unquoted value would end at the first blank or ">" of the value: quote it.
        out += '"';
        out += EscapeHtmlText(safe);
        out += '"';
        return;
    }
    out += EscapeHtmlText(safe);
}
