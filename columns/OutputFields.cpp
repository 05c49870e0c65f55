/*
 * Turns pattern texts into output tokens and gives the field table's names back as pattern text.
 * CompileTemplate walks the text from one closing brace to the next, ParseReference splits the
 * nearest opening brace's contents into section, field and argument, and LookupTemplateField picks
 * a table code. Anything that fails to parse stays inside the surrounding literal.
 * CanonicalFieldText and ListFeedOutputFields read the same table in the other direction.
 */
#include "columns/OutputFields.h"

#include <cstdlib>
#include <cstring>

namespace {

struct FieldEntry {
    std::int32_t code;
    const char* section;
    const char* field;
};

// Every field a pattern can name. The colour fields of the column section have no place in
// the editors' lists but write back like the others.
constexpr FieldEntry kFields[] = {
    {FieldColumnName, "column", "name"},
    {FieldColumnLastUpdate, "column", "lastupdate"},
    {FieldColumnLastChange, "column", "lastchange"},
    {FieldColumnSinceLastChange, "column", "sincelastchange"},
    {FieldResultCount, "result", "count"},
    {FieldResultCurrent, "result", "current"},
    {FieldMessageFrom, "message", "from"},
    {FieldMessageSubject, "message", "subject"},
    {FieldMessageDate, "message", "date"},
    {FieldMessageSize, "message", "size"},
    {FieldItemTitle, "item", "title"},
    {FieldItemLink, "item", "link"},
    {FieldItemDescription, "item", "description"},
    {FieldItemAuthor, "item", "author"},
    {FieldItemComment, "item", "comment"},
    {FieldItemGuid, "item", "guid"},
    {FieldItemDate, "item", "date"},
    {FieldRssTitle, "rss", "title"},
    {FieldRssLink, "rss", "link"},
    {FieldRssDescription, "rss", "description"},
    {FieldRssImage, "rss", "image"},
    {FieldItemContent, "item", "content"},
    {FieldItemSubject, "item", "subject"},
    {FieldColumnBodyColor, "column", "bodycolor"},
    {FieldColumnHighlightColor, "column", "hightlightcolor"},
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

struct Reference {
    std::string section;
    std::string field;
    std::string argument;
    bool hasArgument = false;
};

// Reads the reference between an opening brace (at `open`) and its closing one (at `close`).
bool ParseReference(const std::string& text, std::size_t open, std::size_t close, Reference& ref) {
    std::size_t i = open + 1;
    while (i < close && IsBlank(text[i]))
        ++i;
    // "{$...}" is never a reference.
    if (i < close && text[i] == '$')
        return false;
    const std::size_t sectionStart = i;
    while (i < close && text[i] != '.') {
        if (IsBlank(text[i]) || text[i] == '(')
            return false;
        ++i;
    }
    if (i >= close)
        return false;
    ref.section = text.substr(sectionStart, i - sectionStart);
    const std::size_t fieldStart = ++i;
    while (i < close && text[i] != '(' && !IsBlank(text[i]))
        ++i;
    ref.field = text.substr(fieldStart, i - fieldStart);
    if (i < close && text[i] == '(') {
        const std::size_t argStart = ++i;
        while (i < close && text[i] != ')') {
            if (IsBlank(text[i]))
                return false;
            ++i;
        }
        if (i >= close)
            return false;
        ref.argument = text.substr(argStart, i - argStart);
        ref.hasArgument = true;
    }
    return true;
}

} // namespace

// An empty field is never known, whatever the section. Otherwise the first table entry that
// matches both names wins.
std::int32_t LookupTemplateField(const std::string& field, const std::string& section) {
    if (field.empty())
        return -1;
    for (const FieldEntry& entry : kFields) {
        if (section == entry.section && field == entry.field)
            return entry.code;
    }
    return -1;
}

std::string CanonicalFieldText(std::int32_t code) {
    for (const FieldEntry& entry : kFields) {
        // Gives "{section.field}" without any argument, so "{item.title(5)}" comes back as
        // "{item.title}".
        if (entry.code == code)
            return std::string("{") + entry.section + "." + entry.field + "}";
    }
    return std::string();
}

std::vector<std::string> ListFeedOutputFields() {
    // Codes of the item and rss fields from the enum, with subject (23) after author and content
    // (22) after date.
    static const std::int32_t order[] = {11, 12, 13, 14, 23, 15, 16, 17, 22, 18, 19, 20, 21};
    std::vector<std::string> list;
    for (std::int32_t code : order)
        list.push_back(CanonicalFieldText(code));
    return list;
}

// Example: "a{b{item.title}c" finds "}" at 14 and the last "{" before it at 3. It pushes literal
// "a{b", then field 11, then literal "c" once no "}" is left.
bool CompileTemplate(const std::string& text, COutputTokenList& tokens) {
    // Tokens already in the list before this call are left alone; the count and the rollback only
    // look at what this call appended.
    const std::size_t first = tokens.size();
    std::size_t literalStart = 0;
    std::size_t pos = 0;
    // The last "{" before the brace being closed, kept while walking forward: looking back
    // from every "}" would read a text of closing braces once per brace.
    std::size_t lastOpen = std::string::npos;
    // Everything before `scanned` has been checked for "{". Each byte is looked at only once
    // across the whole walk.
    std::size_t scanned = 0;
    while (pos < text.size()) {
        const std::size_t close = text.find('}', pos);
        if (close == std::string::npos)
            break;
        for (; scanned < close; ++scanned) {
            if (text[scanned] == '{')
                lastOpen = scanned;
        }
        const std::size_t open = lastOpen;
        Reference ref;
        // An opening brace before `pos` belongs to text already consumed, such as "{" in "{a}b}",
        // so the second "}" is kept as literal text.
        if (open == std::string::npos || open < pos || !ParseReference(text, open, close, ref)) {
            pos = close + 1;
            continue;
        }
        if (open > literalStart)
            tokens.push_back(
                COutputToken::MakeLiteral(text.substr(literalStart, open - literalStart)));
        const std::int32_t code = LookupTemplateField(ref.field, ref.section);
        if (code >= 0) {
            tokens.push_back(COutputToken::MakeField(code, ref.argument));
        } else {
            // The record holds the number in 16 bits.
            const std::int32_t number =
                ref.hasArgument
                    ? static_cast<std::int16_t>(std::strtol(ref.argument.c_str(), nullptr, 10))
                    : -1;
            tokens.push_back(COutputToken::MakeUnresolved(ref.section, ref.field, number));
        }
        pos = close + 1;
        literalStart = pos;
        // Each pass appends at most two tokens, so the walk stops soon after passing the cap. The
        // check below then undoes the whole append.
        if (tokens.size() - first > static_cast<std::size_t>(kMaxOutputTokens))
            break;
    }
    if (literalStart < text.size())
        tokens.push_back(COutputToken::MakeLiteral(text.substr(literalStart)));
    // Past the cap the list could not be read back from the tree file.
    if (tokens.size() - first > static_cast<std::size_t>(kMaxOutputTokens)) {
        tokens.resize(first);
        return false;
    }
    return true;
}
