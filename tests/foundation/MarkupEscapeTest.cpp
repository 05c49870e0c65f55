// The one markup escaper and the exact bytes each of its writers relies on: pages escape all
// five characters, XML-RPC peers get quotes as they are, stored attributes keep their ">",
// attribute values of filtered HTML keep their entities.
#include "foundation/MarkupEscape.h"

#include "foundation/HtmlEntities.h"
#include "foundation/XmlRpcText.h"
#include "foundation/XmlTextTools.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const char kAll[] = "a&b<c>d\"e'f";

TEST(MarkupEscape, FlagsChooseTheCharactersThatBecomeEntities) {
    struct Case {
        unsigned flags;
        const char* out;
    };
    const unsigned amp = ESCAPE_AMP, lt = ESCAPE_LT, gt = ESCAPE_GT, quot = ESCAPE_QUOT,
                   apos = ESCAPE_APOS;
    const Case cases[] = {
        {0, "a&b<c>d\"e'f"},
        {amp, "a&amp;b<c>d\"e'f"},
        {lt, "a&b&lt;c>d\"e'f"},
        {gt, "a&b<c&gt;d\"e'f"},
        {quot, "a&b<c>d&quot;e'f"},
        {apos, "a&b<c>d\"e&#39;f"},
        // a plug-in's feed item: its entities stay entities
        {lt | gt, "a&b&lt;c&gt;d\"e'f"},
        // an HTML element's attribute value: the entities already in it stay entities
        {lt | gt | quot, "a&b&lt;c&gt;d&quot;e'f"},
        // a stored attribute
        {amp | lt | quot, "a&amp;b&lt;c>d&quot;e'f"},
        // XML-RPC character data, a plug-in's stored setting
        {amp | lt | gt, "a&amp;b&lt;c&gt;d\"e'f"},
        // an item's entities
        {amp | lt | gt | quot, "a&amp;b&lt;c&gt;d&quot;e'f"},
        // a page
        {amp | lt | gt | quot | apos, "a&amp;b&lt;c&gt;d&quot;e&#39;f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeMarkup(kAll, c.flags), c.out) << c.flags;
}

TEST(MarkupEscape, EachWriterKeepsItsOwnBytes) {
    struct Case {
        const char* writer;
        std::function<std::string(const std::string&)> escape;
        const char* out;
    };
    const Case cases[] = {
        {"page text", EscapeHtmlText, "a&amp;b&lt;c&gt;d&quot;e&#39;f"},
        {"item entities", HTML::EncodeEntities, "a&amp;b&lt;c&gt;d&quot;e'f"},
        {"XML-RPC text", XMLRPC::EscapeText, "a&amp;b&lt;c&gt;d\"e'f"},
        {"stored attribute", XML::EscapeXmlAttribute, "a&amp;b&lt;c>d&quot;e'f"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.escape(kAll), c.out) << c.writer;
        EXPECT_EQ(c.escape(""), "") << c.writer;
        // Entities already in the text are escaped again, bytes above 127 pass through (for
        // XML-RPC, whose texts are UTF-8, as a whole sequence).
        EXPECT_EQ(c.escape("&amp;\xC3\xA9"), "&amp;amp;\xC3\xA9") << c.writer;
    }
}

} // namespace
