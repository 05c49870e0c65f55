// Look-ups on the tree, the shared null node, and writing elements back as text.
#include "foundation/XmlDocument.h"
#include "foundation/XmlElement.h"
#include "foundation/XmlLeafNode.h"

#include <gtest/gtest.h>

namespace {

// Names are lower-cased when parsed, as "<Rss>" closed by "</rss>" shows, so a plain FindChild
// with "Channel" misses. Passing true, or calling FindChildNoCase, lets an argument in any case
// match the stored lower-case name.
TEST(XmlElement, LookUpsByName) {
    XML::Document doc;
    XML::Node* rss = doc.Parse(std::string("<Rss><Channel><Item>1</Item><item>2</item>"
                                           "<other/><ITEM>3</ITEM><dc:Creator>me</dc:Creator>"
                                           "</channel></rss>"));
    XML::Node* channel = rss->FindChild("channel");
    EXPECT_EQ(channel->GetName(), "channel");
    EXPECT_TRUE(rss->FindChild("Channel")->IsNull());
    EXPECT_EQ(rss->FindChild("Channel", true), channel);
    EXPECT_EQ(rss->FindChildNoCase("CHANNEL"), channel);

    // items starts out holding channel, so a size of exactly 3 shows FindChildren emptied the list
    // before adding Item, item and ITEM.
    XML::NodeList items{channel}; // FindChildren clears the list first
    channel->FindChildren("item", items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2]->GetValue(), "3");
    // GetChild counts from zero among children of that name. -1 lands on the first item just as 0
    // does, and index 3 is past the third item, so it gives the null node.
    EXPECT_EQ(channel->GetChild("item", -1)->GetValue(), "1");
    EXPECT_EQ(channel->GetChild("item", 0)->GetValue(), "1");
    EXPECT_EQ(channel->GetChild("item", 1)->GetValue(), "2");
    EXPECT_TRUE(channel->GetChild("item", 3)->IsNull());
    // other has no children, so the first look-up gives the null node. The second FindChild is
    // then asked of the null node and gives it back again.
    EXPECT_TRUE(channel->FindChild("other")->FindChild("x")->IsNull());

    // FindChildNs finds the stored name "dc:creator" from a local name and a prefix. An empty
    // prefix finds nothing, and true makes "Creator"/"DC" match.
    EXPECT_EQ(channel->FindChildNs("creator", "dc")->GetValue(), "me");
    EXPECT_TRUE(channel->FindChildNs("creator", "")->IsNull());
    EXPECT_EQ(channel->FindChildNs("Creator", "DC", true)->GetValue(), "me");

    // found starts with one entry and ends with four, so the three items beneath rss are added
    // after channel rather than replacing it.
    XML::NodeList found{channel}; // FindDescendants appends
    rss->FindDescendants("item", found);
    EXPECT_EQ(found.size(), 4u);
}

TEST(XmlElement, FailedLookUpsChainToTheNullNode) {
    XML::Document doc;
    XML::Node* root = doc.Parse(std::string("<a><b/></a>"));
    // Three failed steps in a row end at the single shared g_NullNode, so the address comparison
    // holds.
    XML::Node* missing = root->FindChild("x")->FindChild("y")->GetChild("z", 2);
    EXPECT_EQ(missing, &XML::g_NullNode);
    EXPECT_TRUE(missing->IsNull());
    EXPECT_TRUE(missing->GetValue().empty());
    EXPECT_TRUE(missing->GetAttribute("a").empty());
    // On the null node, attribute reads give back the caller's default (7, true), and both list
    // getters give nullptr.
    EXPECT_EQ(missing->GetAttributeInt("a", 7), 7);
    EXPECT_TRUE(missing->GetAttributeBool("a", true));
    EXPECT_EQ(missing->GetChildren(), nullptr);
    EXPECT_EQ(missing->GetAttributes(), nullptr);
    EXPECT_TRUE(missing->IsEmpty());
    EXPECT_EQ(missing->ToXml(true, 0), "");
    EXPECT_EQ(missing->GetInnerXml(), "");
    XML::Text text("t");
    EXPECT_FALSE(missing->AddChild(&text));
    // Nobody can write into the node every thread shares.
    missing->SetValue("oops");
    // Both setters are called on the null node. The two checks after them show its value and name
    // are still empty.
    missing->SetName("oops");
    EXPECT_TRUE(XML::g_NullNode.GetValue().empty());
    EXPECT_TRUE(XML::g_NullNode.GetName().empty());
    EXPECT_FALSE(root->IsNull());
    EXPECT_FALSE(root->FindChild("b")->IsNull());
}

// "True" with default true reads false, so only the exact spelling "true" counts as true here.
TEST(XmlElement, Attributes) {
    XML::Document doc;
    XML::Node* a = doc.Parse(std::string(
        "<a on='true' off='True' n=' -42x' p='+7' z='abc' big='99999999999' dup='1' dup='2'/>"));
    EXPECT_TRUE(a->GetAttributeBool("on", false));
    EXPECT_FALSE(a->GetAttributeBool("off", true));
    EXPECT_TRUE(a->GetAttributeBool("none", true));
    // Int reads skip the leading blank and stop at the first non-digit: " -42x" gives -42 and "+7"
    // gives 7. "abc" gives 0, not the default. 99999999999 clamps to 2147483647. Only a missing
    // attribute gives the default.
    EXPECT_EQ(a->GetAttributeInt("n", 0), -42);
    EXPECT_EQ(a->GetAttributeInt("p", 0), 7);
    EXPECT_EQ(a->GetAttributeInt("z", 5), 0);
    EXPECT_EQ(a->GetAttributeInt("big", 0), 2147483647);
    EXPECT_EQ(a->GetAttributeInt("none", 5), 5);
    // With two attributes named dup, the first value is returned. "DUP" does not match the stored
    // lower-case name. All eight attributes stay in the list, both dups included.
    EXPECT_EQ(a->GetAttribute("dup"), "1");
    EXPECT_EQ(a->GetAttribute("DUP"), "");
    ASSERT_NE(a->GetAttributes(), nullptr);
    EXPECT_EQ(a->GetAttributes()->size(), 8u);
}

struct WriteCase {
    const char* text;
    const char* xml;
};

// Writing back gives lower-case names, CDATA content without its markers, no comments, and text
// children in place between elements.
TEST(XmlElement, WritesBack) {
    const WriteCase cases[] = {
        {"<A B='1' c=\"x y\"/>", "<a b=\"1\" c=\"x y\"/>"},
        {"<a>x &amp; y</a>", "<a>x &amp; y</a>"},
        {"<a><![CDATA[<p>bare</p>]]></a>", "<a><p>bare</p></a>"},
        {"<a><!-- dropped --><b>1</b><c/></a>", "<a><b>1</b><c/></a>"},
        {"<a>Hi <b>there</b>!</a>", "<a>Hi <b>there</b>!</a>"},
    };
    for (const auto& c : cases) {
        XML::Document doc;
        EXPECT_EQ(doc.Parse(std::string(c.text))->ToXml(false, 0), c.xml) << c.text;
    }
    XML::Document doc;
    // With true, the writer adds a newline after each start tag and after each end tag, as the
    // expected text shows.
    EXPECT_EQ(doc.Parse(std::string("<a><b>1</b><c/></a>"))->ToXml(true, 0),
              "<a>\n<b>\n1</b>\n<c/>\n</a>\n");
}

// The five children are text "Hi ", b, text "! ", i and text " end". The text goes into children,
// leaving the element's own value empty.
TEST(XmlElement, InnerXmlReproducesMixedContent) {
    const std::string content = "Hi <b>there</b>! <i>x<br/>y</i> end";
    XML::Document doc;
    XML::Node* a = doc.Parse("<a>" + content + "</a>");
    ASSERT_NE(a->GetChildren(), nullptr);
    EXPECT_EQ(a->GetChildren()->size(), 5u);
    EXPECT_TRUE(a->GetValue().empty());
    EXPECT_EQ(a->GetInnerXml(), content);
}

// Indented output parsed a second time must write identically, and both trees must agree in
// compact form. So escaped ampersands and attribute order survive a full parse/write cycle.
TEST(XmlElement, WriterRoundTrip) {
    const char* texts[] = {
        "<settings><name>x%20y</name><flag>true</flag><list><item id=\"1\"/><item id=\"2\">"
        "two</item></list></settings>",
        "<opml version=\"1.0\"><body><outline text=\"a &amp; b\" xmlUrl=\"http://x/?a=1&amp;b=2\"/>"
        "</body></opml>",
    };
    for (const char* text : texts) {
        XML::Document first;
        const std::string written = first.Parse(std::string(text))->ToXml(true, 0);
        XML::Document second;
        EXPECT_EQ(second.Parse(written)->ToXml(true, 0), written);
        EXPECT_EQ(second.GetRoot()->ToXml(false, 0), first.GetRoot()->ToXml(false, 0));
    }
}

// Parsed attributes outlive the text they came from, and a parsed element takes more by hand
// without losing them.
TEST(XmlElement, ParsedAttributesAndAddedOnes) {
    XML::Document doc;
    auto* a = static_cast<XML::Element*>(
        doc.Parse(std::string("<a X='a value longer than fifteen' y=\"2\"><b/></a>")));
    EXPECT_EQ(a->GetAttribute("x"), "a value longer than fifteen");
    const std::string longValue(40, 'z');
    // AddAttribute appends even when the name is already present. The list grows to four with the
    // 40-character value at index 2, look-ups still return the parsed x, and ToXml writes the list
    // in order.
    a->AddAttribute("z", longValue);
    a->AddAttribute("x", "second");
    ASSERT_NE(a->GetAttributes(), nullptr);
    ASSERT_EQ(a->GetAttributes()->size(), 4u);
    EXPECT_EQ((*a->GetAttributes())[2].Value(), longValue);
    EXPECT_EQ(a->GetAttributeView("x"), "a value longer than fifteen");
    EXPECT_EQ(a->GetAttributeInt("y", 0), 2);
    EXPECT_EQ(a->ToXml(false, 0), "<a x=\"a value longer than fifteen\" y=\"2\" z=\"" + longValue +
                                      "\" x=\"second\"><b/></a>");
}

TEST(XmlElement, TreesBuiltByHand) {
    XML::Element root("root");
    auto* child = new XML::Element("child");
    child->AddAttribute("k", "v");
    child->SetValue("text");
    EXPECT_TRUE(root.AddChild(child));
    // AddChild refuses a null pointer. The comment added next is left out of ToXml's output.
    EXPECT_FALSE(root.AddChild(nullptr));
    root.AddChild(new XML::Comment("c"));
    EXPECT_EQ(root.ToXml(false, 0), "<root><child k=\"v\">text</child></root>");
    EXPECT_FALSE(root.IsEmpty());

    // Releasing a very deep hand-built tree does not recurse.
    auto* deep = new XML::Element("d");
    XML::Node* tip = deep;
    // This builds a chain 200001 elements deep under deep. Deleting the top must free every
    // descendant, a depth at which recursive releasing could run out of stack.
    for (int i = 0; i < 200000; ++i) {
        auto* next = new XML::Element("d");
        tip->AddChild(next);
        tip = next;
    }
    delete deep;
}

} // namespace
