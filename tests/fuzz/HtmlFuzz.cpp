// Feeds arbitrary text to the HTML parser, its writers and transforms, the plain-text
// rendering and the entity decoder. Besides crashes it checks that no written page carries
// script: every tag the writer puts out is read back and its name and attributes checked.
#include "foundation/Html.h"
#include "tests/fuzz/WrittenHtmlCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    HTML::NodeList list;
    if (!list.Parse(input))
        std::abort();
    const std::string html = list.ToHtml();
    FuzzCheck::CheckNoScript(html);
    FuzzCheck::CheckNoScript(list.ToFilteredHtml(true, false));
    FuzzCheck::CheckNoScript(list.ToFilteredHtml(false, true));
    (void)list.ToText();

    // Writing settles: once written, a page reads back to itself. (The first round may still
    // move things, e.g. when a tag whose name cannot be written is left out around its content.)
    HTML::NodeList again;
    again.Parse(html);
    const std::string settled = again.ToHtml();
    FuzzCheck::CheckNoScript(settled);
    HTML::NodeList third;
    third.Parse(settled);
    if (third.ToHtml() != settled)
        std::abort();

    list.ResolveUrls("http://example.com/dir/page.html");
    FuzzCheck::CheckNoScript(list.ToHtml());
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
    std::string inPlace = input;
    HTML::StripTagsInPlace(inPlace);
    if (inPlace != text)
        std::abort();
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
