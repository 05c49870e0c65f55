#include "foundation/HtmlStripTags.h"

#include "foundation/HtmlEntities.h"
#include "foundation/HtmlScan.h"

#include <cstring>

namespace HTML {

namespace {

enum class TagAction { None, LineBreak, SkipScript, SkipStyle };

TagAction ActionFor(const char* name, const char* end) {
    // Compared without building a string: this runs for every tag of every description.
    if (TagNameIs(name, end, "br", 2) || TagNameIs(name, end, "hr", 2) ||
        TagNameIs(name, end, "tr", 2) || TagNameIs(name, end, "div", 3) ||
        TagNameIs(name, end, "li", 2))
        return TagAction::LineBreak;
    if (TagNameIs(name, end, "script", 6))
        return TagAction::SkipScript;
    if (TagNameIs(name, end, "style", 5))
        return TagAction::SkipStyle;
    return TagAction::None;
}

// Copies the text without its tags and comments to `out`, which may be `text` itself: every
// byte written comes from at or after where it goes, and a line feed stands for a tag of at
// least four bytes. Returns the length written; entities are left as they are.
std::size_t StripInto(const char* text, std::size_t length, char* out) {
    char* o = out;
    const char* p = text;
    const char* end = text + length;
    while (p < end) {
        const char* lt = FindTagStart(p, end);
        if (o != p)
            std::memmove(o, p, static_cast<std::size_t>(lt - p));
        o += lt - p;
        if (lt >= end)
            break;
        if (end - lt >= 4 && lt[1] == '!' && lt[2] == '-' && lt[3] == '-') {
            const char* close = nullptr;
            for (const char* q = lt + 4; end - q >= 3;) {
                const void* dash = std::memchr(q, '-', static_cast<std::size_t>(end - q - 2));
                if (!dash)
                    break;
                const char* d = static_cast<const char*>(dash);
                if (d[1] == '-' && d[2] == '>') {
                    close = d;
                    break;
                }
                q = d + 1;
            }
            if (!close)
                break;
            p = close + 3;
            continue;
        }
        const bool closing = lt[1] == '/';
        const char* name = lt + (closing ? 2 : 1);
        const char* tagEnd = FindTagEnd(name, end);
        if (!tagEnd)
            break; // cut inside the tag
        p = tagEnd + 1;
        if (closing)
            continue;
        switch (ActionFor(name, end)) {
        case TagAction::LineBreak:
            *o++ = '\n';
            break;
        case TagAction::SkipScript:
            p = SkipPastEndTag(p, end, "script", 6);
            break;
        case TagAction::SkipStyle:
            p = SkipPastEndTag(p, end, "style", 5);
            break;
        case TagAction::None:
            break;
        }
        if (!p)
            break;
    }
    return static_cast<std::size_t>(o - out);
}

} // namespace

std::string StripTags(const char* text, std::size_t length) {
    std::string out;
    if (!text || length == 0)
        return out;
    out.resize(length);
    out.resize(StripInto(text, length, &out[0]));
    DecodeEntities(out);
    return out;
}

void StripTagsInPlace(std::string& text) {
    if (text.empty())
        return;
    text.resize(StripInto(&text[0], text.size(), &text[0]));
    DecodeEntities(text);
}

std::string StripTags(const std::string& text) {
    return StripTags(text.data(), text.size());
}

} // namespace HTML
