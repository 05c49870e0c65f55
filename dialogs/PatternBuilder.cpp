/*
 * Builds the search template editor's pattern from raw page text. BuildSearchPattern skips tags at
 * the chosen place, takes the text up to the next tag, collects up to `depth` earlier tags walking
 * backwards, and turns each one into a pattern piece with PatternPieceOfTag and ClassAttribute.
 * FirstTextRun and FindSelectionInPage turn a page-view selection into the start offset that
 * BuildSearchPattern needs. ToVersion100Pattern rewrites a finished pattern in the older brace
 * syntax, and FindTextFrom serves the page view's Find.
 */
#include "dialogs/PatternBuilder.h"

#include <cctype>
#include <vector>

namespace {

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// '/', '!', '-', ':' and '_' count as name characters, so "</td", "<!--" and prefixed names stay
// whole.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '/' || c == '!' || c == '-' ||
           c == ':' || c == '_';
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The tag name after "<" (a closing tag's name keeps its "/").
std::string TagName(const std::string& tag) {
    std::size_t end = 1;
    while (end < tag.size() && IsNameChar(tag[end]))
        ++end;
    return tag.substr(1, end - 1);
}

// The class attribute as it stands in the tag ("class=\"x\"", "class='x'" or "class=x"); "".
std::string ClassAttribute(const std::string& tag) {
    const std::string lower = Lower(tag);
    std::size_t at = 0;
    // The search runs on a lowercased copy of the same length, so its offsets also index `tag`.
    // "class" counts only after a blank, which skips "subclass" and a tag named class.
    while ((at = lower.find("class", at)) != std::string::npos) {
        if (at == 0 || !IsBlank(lower[at - 1])) {
            at += 5;
            continue;
        }
        std::size_t pos = at + 5;
        while (pos < tag.size() && IsBlank(tag[pos]))
            ++pos;
        // A "class" word not followed by '=' is passed over, and the search goes on.
        if (pos >= tag.size() || tag[pos] != '=') {
            at += 5;
            continue;
        }
        ++pos;
        while (pos < tag.size() && IsBlank(tag[pos]))
            ++pos;
        std::size_t end = pos;
        if (pos < tag.size() && (tag[pos] == '"' || tag[pos] == '\'')) {
            // A quoted value ends at the same kind of quote. If that quote never comes, the result
            // is "" rather than a partial attribute.
            end = tag.find(tag[pos], pos + 1);
            if (end == std::string::npos)
                return std::string();
            ++end;
        } else {
            // An unquoted value ends at a blank or at '>'.
            while (end < tag.size() && !IsBlank(tag[end]) && tag[end] != '>')
                ++end;
        }
        // The slice comes from the original tag, so its case is kept: it runs from "class" to the
        // closing quote or the end of the value.
        return tag.substr(at, end - at);
    }
    return std::string();
}

} // namespace

int ClampPatternDepth(int depth) {
    if (depth <= kMinPatternDepth)
        return kMinPatternDepth;
    if (depth >= kMaxPatternDepth)
        return kMaxPatternDepth;
    return depth;
}

std::string PatternPieceOfTag(const std::string& tag) {
    const std::string name = TagName(tag);
    const std::string lowerName = Lower(name);
    const bool hasBrace = tag.find_first_of("{}") != std::string::npos;
    // Only "<" + name + ">" counts as bare. "<td>" has no attributes, but "<td >" does.
    const bool hasAttributes = tag.size() > name.size() + 2;
    // Braces are checked first, so a braced "<td ...>" loses its class attribute too.
    if (hasBrace)
        return "<" + name + "{*}>";
    if (!hasAttributes)
        return tag;
    if (lowerName == "a")
        return "<" + name + "{*}>";
    if (lowerName == "td") {
        const std::string cls = ClassAttribute(tag);
        if (cls.empty())
            return "<" + name + "{*}>";
        // Anything after the class attribute (more attributes, a closing quote) is skipped.
        return "<" + name + "{*}" + cls + "{*}>";
    }
    return tag;
}

std::string BuildSearchPattern(const std::string& page, std::size_t start, int depth) {
    depth = ClampPatternDepth(depth);
    std::size_t pos = start;
    // Tags at the start of the selection are not part of the item text.
    while (pos < page.size()) {
        while (pos < page.size() && IsBlank(page[pos]))
            ++pos;
        if (pos >= page.size() || page[pos] != '<')
            break;
        const std::size_t close = page.find('>', pos);
        // A tag that never closes gives no pattern.
        if (close == std::string::npos)
            return std::string();
        pos = close + 1;
    }
    if (pos >= page.size())
        return std::string();
    const std::size_t textStart = pos;
    // The item text ends at the next '<', so a text with no tag after it gives no pattern.
    const std::size_t next = page.find('<', textStart);
    if (next == std::string::npos)
        return std::string();
    // The tag that follows: "<", its name and the character after the name.
    std::size_t nameEnd = next + 1;
    while (nameEnd < page.size() && IsNameChar(page[nameEnd]))
        ++nameEnd;
    // Fails for "<" followed by no name character (as in "< " or "<>"), or a name that runs to the
    // page's end, which leaves no character to take after it.
    if (nameEnd == next + 1 || nameEnd >= page.size())
        return std::string();
    if (page[nameEnd] == '{' || page[nameEnd] == '}')
        return std::string();
    // The following piece is "<", the name and one more character: "</td>" stays "</td>", and "<td
    // class" gives "<td ".
    const std::string following = page.substr(next, nameEnd + 1 - next);

    // The tags before the text, nearest first, never before the page's start.
    std::vector<std::string> tags;
    std::size_t end = textStart;
    // From "<tr><td>Hi</td>" at depth 2, this walk collects "<td>" then "<tr>", and the result is
    // "<tr>{*}<td>{title}</td>". Text between collected tags is stepped over; in the pattern,
    // "{*}" stands for it.
    while (static_cast<int>(tags.size()) < depth && end > 0) {
        const std::size_t close = page.rfind('>', end - 1);
        if (close == std::string::npos)
            break;
        // The close == 0 test keeps close - 1 from wrapping below zero.
        const std::size_t open = close == 0 ? std::string::npos : page.rfind('<', close - 1);
        if (open == std::string::npos)
            break;
        tags.push_back(page.substr(open, close + 1 - open));
        end = open;
    }
    // Fails when no tag stands before the text.
    if (tags.empty())
        return std::string();
    std::string pattern;
    for (auto it = tags.rbegin(); it != tags.rend(); ++it) {
        if (!pattern.empty())
            pattern += "{*}";
        pattern += PatternPieceOfTag(*it);
    }
    return pattern + "{title}" + following;
}

std::string FirstTextRun(const std::string& selection) {
    std::size_t pos = 0;
    for (;;) {
        while (pos < selection.size() && IsBlank(selection[pos]))
            ++pos;
        if (pos >= selection.size() || selection[pos] != '<')
            break;
        const std::size_t close = selection.find('>', pos);
        // An unclosed tag in the selection gives "" rather than tag text.
        if (close == std::string::npos)
            return std::string();
        pos = close + 1;
    }
    std::size_t end = selection.find('<', pos);
    if (end == std::string::npos)
        end = selection.size();
    // Trailing blanks are trimmed; leading blanks were already skipped by the loop above.
    while (end > pos && IsBlank(selection[end - 1]))
        --end;
    return selection.substr(pos, end - pos);
}

std::size_t FindSelectionInPage(const std::string& page, const std::string& text) {
    if (text.empty())
        return std::string::npos;
    // An empty text gives npos here, where find("") would give 0.
    return page.find(text);
}

std::string ToVersion100Pattern(const std::string& pattern135) {
    std::string out;
    std::size_t pos = 0;
    const auto literal = [&](const std::string& text) {
        // Empty literals are dropped, so adjacent fields produce no "{}".
        if (!text.empty())
            out += "{" + text + "}";
    };
    while (pos < pattern135.size()) {
        const std::size_t open = pattern135.find('{', pos);
        if (open == std::string::npos) {
            literal(pattern135.substr(pos));
            break;
        }
        literal(pattern135.substr(pos, open - pos));
        const std::size_t close = pattern135.find('}', open);
        // A brace that never closes makes the whole result "".
        if (close == std::string::npos)
            return std::string();
        const std::string inner = pattern135.substr(open + 1, close - open - 1);
        // "{*}" adds nothing in this syntax; it only separates the literals on either side, so
        // "A{*}B" gives "{A}{B}".
        if (inner != "*")
            out += "{%" + inner + "}";
        pos = close + 1;
    }
    return out;
}

std::size_t FindTextFrom(const std::string& text, const std::string& what, std::size_t from,
                         bool matchCase) {
    // from <= size is checked before the subtraction, so text.size() - from cannot wrap.
    if (what.empty() || from > text.size() || what.size() > text.size() - from)
        return std::string::npos;
    if (matchCase)
        return text.find(what, from);
    // Both strings are lowercased to copies of the same length, so the index found in the copy is
    // also valid in `text`.
    const std::string lowerText = Lower(text);
    return lowerText.find(Lower(what), from);
}
