// Feeds arbitrary text to the HTML parser, its writers and transforms, the plain-text
// rendering and the entity decoder. Besides crashes it checks that no written page carries
// script: every tag the writer puts out is read back and its name and attributes checked.
#include "foundation/Html.h"
#include "foundation/HtmlScan.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Written HTML has a regular form: text never holds "<" before a letter, "/", "!" or "?", and
// tags are "<name", name="value" pairs whose values hold no quote or bracket, then ">".
void CheckNoScript(const std::string& html) {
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    HTML::NodeList list;
    if (!list.Parse(input))
        std::abort();
    const std::string html = list.ToHtml();
    CheckNoScript(html);
    CheckNoScript(list.ToFilteredHtml(true, false));
    CheckNoScript(list.ToFilteredHtml(false, true));
    (void)list.ToText();

    // Writing settles: once written, a page reads back to itself. (The first round may still
    // move things, e.g. when a tag whose name cannot be written is left out around its content.)
    HTML::NodeList again;
    again.Parse(html);
    const std::string settled = again.ToHtml();
    CheckNoScript(settled);
    HTML::NodeList third;
    third.Parse(settled);
    if (third.ToHtml() != settled)
        std::abort();

    list.ResolveUrls("http://example.com/dir/page.html");
    CheckNoScript(list.ToHtml());
    HTML::PatternState state;
    std::vector<std::string> images;
    for (const auto& node : list.GetNodes()) {
        node->BuildPattern(state);
        node->CollectImages(images);
        node->RelocateImages("file:///c/", "_1");
        HTML::NodeList copy;
        node->CopyChildren(copy);
        (void)copy.ToHtml();
        (void)node->CountTextNodes();
    }
    list.ReplaceFontColor("#102030");
    (void)list.ToHtml();

    std::string text = HTML::StripTags(input);
    std::string decoded = input;
    HTML::DecodeEntities(decoded);
    if (decoded.size() > input.size())
        std::abort();
    std::size_t zerosIn = 0, zerosOut = 0;
    for (char c : input)
        zerosIn += c == '\0';
    for (char c : decoded)
        zerosOut += c == '\0';
    if (zerosOut > zerosIn)
        std::abort();
    (void)HTML::EncodeEntities(input);
    (void)CombineUrl("http://example.com/a/b", input);
    (void)ImageFileName(input);
    return 0;
}
