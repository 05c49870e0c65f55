#pragma once
// The check the fuzz targets run over every HTML text a writer puts out: the text is read back
// the way a browser's tokenizer would, and only elements and attributes of the filter's lists
// may stand in it. Any other outcome aborts the run.
#include "foundation/Html.h"
#include "foundation/HtmlScan.h"

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

namespace FuzzCheck {

inline char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Written HTML has a regular form: text never holds "<" before a letter, "/", "!" or "?", and
// tags are "<name", name="value" pairs whose values hold no quote or bracket, then ">".
inline void CheckNoScript(const std::string& html) {
    const char* p = html.data();
    const char* end = p + html.size();
    while (p < end) {
        const char* lt = HTML::FindTagStart(p, end);
        if (lt >= end)
            return;
        const char* gt = lt + 1;
        bool quoted = false;
        while (gt < end && (quoted || *gt != '>')) {
            if (*gt == '"')
                quoted = !quoted;
            ++gt;
        }
        if (gt >= end)
            std::abort(); // a written tag is always closed
        const bool closing = lt[1] == '/';
        const char* nameEnd = lt + (closing ? 2 : 1);
        while (nameEnd < gt && !HTML::IsHtmlBlank(*nameEnd) && *nameEnd != '/' && *nameEnd != '>')
            ++nameEnd;
        std::string name(lt + (closing ? 2 : 1), nameEnd);
        for (char& c : name)
            c = Lower(c);
        // Only elements of the filter's list are written, with attributes of its list.
        HTML::Tag tag;
        tag.SetName(name);
        if (HTML::PolicyOf(tag) != HTML::ElementPolicy::Write)
            std::abort();
        std::vector<HTML::Attribute> attributes;
        HTML::ParseAttributeString(nameEnd, static_cast<std::size_t>(gt - nameEnd), attributes,
                                   true);
        for (const HTML::Attribute& a : attributes) {
            if (!HTML::IsWrittenAttribute(tag, a))
                std::abort();
        }
        p = gt + 1;
    }
}

} // namespace FuzzCheck
