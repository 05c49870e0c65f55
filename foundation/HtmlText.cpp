#include "foundation/HtmlText.h"

#include "foundation/HtmlCursor.h"
#include "foundation/HtmlNodeList.h"
#include "foundation/HtmlPattern.h"
#include "foundation/HtmlScan.h"
#include "foundation/XmlTextTools.h"

namespace HTML {

bool Text::Parse(Cursor& cursor) {
    if (cursor.AtEnd())
        return false;
    const char* start = cursor.Here();
    const char* end = FindTagStart(*start == '<' ? start + 1 : start, cursor.End());
    m_text.assign(start, end);
    cursor.MoveTo(end);
    return !m_text.empty();
}

void Text::AppendAsHtml(std::string& out) const {
    // A parsed run holds "<" only where no tag opens. A "<" at its very end, though, would
    // join whatever is written next ("x<" then "script>...") into a tag, so it goes out as its
    // entity.
    if (!m_text.empty() && m_text.back() == '<') {
        out.append(m_text, 0, m_text.size() - 1);
        out += "&lt;";
        return;
    }
    out += m_text;
}

void Text::CopyChildren(NodeList& out) const {
    out.Clear();
}

bool Text::WriteToFile(CFileHandle& file, int depth) const {
    return WriteIndentedLine(file, m_text, depth, ' ');
}

void Text::ReplaceFontColor(const std::string& startText, const std::string& endText,
                            bool enabled) {
    if (enabled)
        m_text = startText + m_text + endText;
}

void Text::BuildPattern(PatternState& state) const {
    std::size_t first = m_text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return; // blank runs between tags name no field
    std::size_t last = m_text.find_last_not_of(" \t\r\n");
    if (m_text.compare(first, last - first + 1, "&nbsp;") == 0)
        return;
    state.AppendParameter();
}

} // namespace HTML
