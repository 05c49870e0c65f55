// Parsing documents into trees: names, values, runs, CDATA, comments, the prolog, cut-off
// documents and the errors of malformed ones.
#include "foundation/XmlDocument.h"
#include "foundation/XmlElement.h"
#include "foundation/XmlException.h"
#include "foundation/XmlLeafNode.h"
#include "foundation/XmlParser.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// A compact picture of a tree: name[attr=value]{value}(children), text nodes as "text",
// comments as !{...}.
std::string Describe(const XML::Node& node) {
    std::string out = node.GetName();
    if (const XML::AttributeList* attributes = node.GetAttributes()) {
        for (const auto& a : *attributes) {
            out += "[" + std::string(a.Name()) + "=" + std::string(a.Value()) + "]";
        }
    }
    if (!node.GetValue().empty() || node.GetName().empty()) {
        out += "{" + node.GetValue() + "}";
    }
    if (node.GetCDataFlag()) {
        out += "c";
    }
    if (const XML::ChildList* children = node.GetChildren()) {
        out += "(";
        for (size_t i = 0; i < children->size(); ++i) {
            out += (i ? "," : "") + Describe(*(*children)[i]);
        }
        out += ")";
    }
    return out;
}

std::string ParseAndDescribe(const std::string& text) {
    XML::Document doc;
    return Describe(*doc.Parse(text));
}

struct TreeCase {
    const char* text;
    const char* tree;
};

TEST(XmlDocument, BuildsTheExpectedTrees) {
    const TreeCase cases[] = {
        // Names are lower-cased, values and attribute values stay as written.
        {"<Rss Version=\"2.0\"><Channel/></RSS>", "rss[version=2.0](channel)"},
        {"<a x='1' y = \"two words\" X='3'/>", "a[x=1][y=two words][x=3]"},
        {"<a v='&lt;b&gt; &amp; \"q\"'/>", "a[v=&lt;b&gt; &amp; \"q\"]"},
        {"<a v=\"<b>\nline\"/>", "a[v=<b>\nline]"},
        {"<a>x &amp; y</a>", "a{x &amp; y}"},
        {"<a>&#233;&eacute;</a>", "a{&#233;&eacute;}"},
        // Runs lose tabs and line breaks at their ends, not spaces.
        {"<a>\n\tHello\n</a>", "a{Hello}"},
        {"<a>  </a>", "a{  }"},
        {"<a>\r\n</a>", "a"},
        {"<a>\tx\r\ny\t</a>", "a{x\r\ny}"},
        // Mixed content gives text children; spaces between children count as text.
        {"<a>Hi <b>there</b>!</a>", "a({Hi },b{there},{!})"},
        {"<a>\n<b/>\n<c/>\n</a>", "a(b,c)"},
        {"<a> <b/></a>", "a({ },b)"},
        {"<a>\t<b/></a>", "a({},b)"},
        // Runs of blanks of any length keep every blank, in values, text runs and attributes.
        {"<a>\n    <b/>\n    <c>  </c>\n  </a>", "a({    },b,{    },c{  },{  })"},
        {"<a><b/>\n \t \n</a>", "a(b,{ \t })"},
        {"<a v='   ' w=''> x </a>", "a[v=   ][w=]{ x }"},
        // CDATA replaces the value and is not interpreted.
        {"<a><![CDATA[<p>x &amp; y</p>]]></a>", "a{<p>x &amp; y</p>}c"},
        {"<a>\n<![CDATA[\n one ]]>\n</a>", "a{ one }c"},
        {"<a><![CDATA[1]]><![CDATA[2]]></a>", "a{2}c"},
        {"<a><![CDATA[]]></a>", "a"},
        {"<a><![CDATA[x]]>y</a>", "a{y}"},
        // Comments stay as children; instructions and doctype in the prolog are skipped.
        {"<a><!-- note --><b/></a>", "a(!{ note },b)"},
        {"<a><!-- a--b --->x</a>", "a(!{ a--b -},{x})"},
        {"<!-- c --><?xml-stylesheet href='s.xsl' type='text/xsl'?><a/>", "a"},
        {"<?xml version='1.0'?><?xml-stylesheet href='a>b'?><a/>", "a"},
        {"<!DOCTYPE rss PUBLIC \"-//x//EN\" \"http://x/rss.dtd\"><rss/>", "rss"},
        {"<!DOCTYPE a [<!ENTITY e \"<b>\"><!ELEMENT a (#PCDATA)>]><a/>", "a"},
        {"<!DOCTYPE a [<!ENTITY gt \">\"><!-- > --><?p >?>]><a/>", "a"},
        {"junk before <a/>", "a"},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<a/>\n<!-- after -->\ntrailing junk", "a"},
        // Prefixes stay part of names; xmlns is an ordinary attribute.
        {"<dc:Creator xmlns:dc='u'>x</dc:creator>", "dc:creator[xmlns:dc=u]{x}"},
        {"<a>x\0y</a>", "a"}, // cut off inside content: the run is dropped
        // End tags may differ in case and carry blanks before ">".
        {"<A>1</a >", "a{1}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseAndDescribe(c.text), c.tree) << c.text;
    }
}

// Blank runs of every length up to past the longest shared one, between children and as a
// value: each reads back blank for blank.
TEST(XmlDocument, LongBlankRunsAreKeptWhole) {
    for (size_t n : {1, 63, 64, 65, 200}) {
        const std::string blanks(n, ' ');
        XML::Document doc;
        XML::Node* root = doc.Parse("<a><b>" + blanks + "</b>" + blanks + "<c/></a>");
        EXPECT_EQ(root->FindChild("b")->GetValue(), blanks) << n;
        EXPECT_EQ((*root->GetChildren())[1]->GetValue(), blanks) << n;
        EXPECT_EQ(root->GetInnerXml(), "<b>" + blanks + "</b>" + blanks + "<c/>") << n;
    }
}

// Nodes that share a name (whatever its case in the text) are still separate nodes: renaming
// one renames no other, and the end tags of the rest still match.
TEST(XmlDocument, RenamingOneNodeLeavesItsNamesakes) {
    XML::Document doc;
    XML::Node* root = doc.Parse("<r><Item id='1'>one</item><ITEM ID='2'>two</Item>"
                                "<item id='3'><id>x</id></item></r>");
    XML::NodeList items;
    root->FindChildren("item", items);
    ASSERT_EQ(items.size(), 3u);
    items[0]->SetName("first");
    items[2]->FindChild("id")->SetName(std::string(40, 'n'));
    EXPECT_EQ(Describe(*root),
              "r(first[id=1]{one},item[id=2]{two},item[id=3](" + std::string(40, 'n') + "{x}))");
    EXPECT_EQ(root->ToXml(false, 0),
              "<r><first id=\"1\">one</first><item id=\"2\">two</item><item id=\"3\"><" +
                  std::string(40, 'n') + ">x</" + std::string(40, 'n') + "></item></r>");
}

// Thousands of distinct names, short and long, in mixed case, for elements and attributes:
// each node keeps its own name however the names are stored.
TEST(XmlDocument, ManyDistinctNamesAreEachReadExactly) {
    std::string text = "<root>";
    std::vector<std::string> names;
    for (int i = 0; i < 3000; ++i) {
        const std::string name = (i % 3 == 0   ? "E"
                                  : i % 3 == 1 ? "element-with-a-long-name."
                                               : "x:") +
                                 std::to_string(i * 7919 % 10007);
        names.push_back(name);
        text += "<" + name + " A" + name + "='" + std::to_string(i) + "'>" + std::to_string(i) +
                "</" + name + ">";
    }
    text += "</root>";
    XML::Document doc;
    XML::Node* root = doc.Parse(text);
    const XML::ChildList* children = root->GetChildren();
    ASSERT_NE(children, nullptr);
    ASSERT_EQ(children->size(), names.size());
    size_t i = 0;
    for (XML::Node* child : *children) {
        std::string lower = names[i];
        for (char& c : lower) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        ASSERT_EQ(child->GetName(), lower) << i;
        ASSERT_EQ(child->GetAttribute("a" + lower), std::to_string(i)) << i;
        ASSERT_EQ(child->GetValue(), std::to_string(i)) << i;
        ASSERT_EQ(root->FindChild(lower), child) << i;
        ++i;
    }
}

TEST(XmlDocument, ZeroByteInContentIsKept) {
    const std::string text("<a>x\0y</a>", 10);
    EXPECT_EQ(ParseAndDescribe(text), std::string("a{x\0y}", 6));
}

TEST(XmlDocument, CutOffInsideContentKeepsWhatWasRead) {
    XML::Document doc;
    XML::Node* root = doc.Parse(std::string("<rss><channel><title>T</title><item><title>cut"));
    EXPECT_EQ(Describe(*root), "rss(channel(title{T},item(title)))");
    // The document says it was cut, for readers that must not act on half a file.
    EXPECT_FALSE(doc.IsComplete());
    doc.Parse(std::string("<rss><channel/></rss>"));
    EXPECT_TRUE(doc.IsComplete());
    doc.Parse(std::string("<rss/>"));
    EXPECT_TRUE(doc.IsComplete());
}

struct DeclarationCase {
    const char* text;
    const char* version;
    const char* encoding;
};

TEST(XmlDocument, ReadsVersionAndEncoding) {
    const DeclarationCase cases[] = {
        {"<a/>", "1.0", "Automatic"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", "1.0", "utf-8"},
        {"<?XML version='1.1' encoding='Windows-1251' standalone='yes' ?><a/>", "1.1",
         "windows-1251"},
        {"<?xml version = \"1.0\"\n encoding = 'KOI8-R'?>\n<a/>", "1.0", "koi8-r"},
        // The encoding counts only after the version.
        {"<?xml encoding='utf-8' version='1.0'?><a/>", "1.0", "Automatic"},
        {"<?xml version='1.0'?><a/>", "1.0", "Automatic"},
        {"<?xml-stylesheet href='x'?><a/>", "1.0", "Automatic"},
    };
    for (const auto& c : cases) {
        XML::Document doc;
        doc.Parse(std::string(c.text));
        EXPECT_EQ(doc.GetVersion(), c.version) << c.text;
        EXPECT_EQ(doc.GetEncoding(), c.encoding) << c.text;
    }
}

TEST(XmlDocument, EmptyTextGivesTheNullNodeAndKeepsTheRoot) {
    XML::Document doc;
    EXPECT_TRUE(doc.GetRoot()->IsNull());
    XML::Node* root = doc.Parse(std::string("<a/>"));
    EXPECT_TRUE(doc.Parse(nullptr, 5)->IsNull());
    EXPECT_TRUE(doc.Parse("<b/>", 0)->IsNull());
    EXPECT_EQ(doc.GetRoot(), root);
    EXPECT_EQ(doc.GetRoot()->GetName(), "a");
}

TEST(XmlDocument, FailedParseKeepsThePreviousRootAndDeclaration) {
    XML::Document doc;
    doc.Parse(std::string("<?xml version='1.0' encoding='utf-8'?><a/>"));
    EXPECT_THROW(doc.Parse(std::string("<?xml version='1.0' encoding='koi8-r'?><b x='>")),
                 XML::Exception);
    EXPECT_EQ(doc.GetRoot()->GetName(), "a");
    EXPECT_EQ(doc.GetEncoding(), "utf-8");
    // A later text without a declaration does not inherit the earlier one.
    doc.Parse(std::string("<c/>"));
    EXPECT_EQ(doc.GetEncoding(), "Automatic");
}

struct ErrorCase {
    const char* text;
    int line;
    int column;
};

TEST(XmlDocument, MalformedDocumentsThrowWithPosition) {
    const ErrorCase cases[] = {
        {"no markup at all", 1, 17},
        {"<?xml version='1.0'?>", 1, 22},           // no root
        {"<?php echo 1; ?><a/>", 1, 1},             // not an instruction we skip
        {"<a><b></a>", 1, 9},                       // end tag names another element
        {"<a>\n  <b x='1' y></b>\n</a>", 2, 13},    // attribute without "="
        {"<a x=1/>", 1, 6},                         // value not quoted
        {"<a x='1>", 1, 9},                         // value cut off
        {"<a\n\nx='1'", 3, 6},                      // tag cut off
        {"<a><b", 1, 6},                            // tag cut off
        {"<a>\r\n<b/ ></a>", 2, 4},                 // "/" not followed by ">"
        {"<a $/>", 1, 4},                           // start tag not closed
        {"<a><!-- open", 1, 13},                    // comment cut off
        {"<a><![CDATA[ open", 1, 18},               // CDATA cut off
        {"<a><? pi ?></a>", 1, 5},                  // markup that is none of ours
        {"<a>x</", 1, 7},                           // end tag cut off
        {"<a></a", 1, 7},                           // end tag not closed
        {"<!DOCTYPE a [ <!ELEMENT a ANY> ", 1, 32}, // doctype cut off
        {"<?xml version=1.0?><a/>", 1, 15},         // version not quoted
        {"<?xml version='1.0' encoding='8bit'?><a/>", 1, 31},
        {"<?xml version='1.0'", 1, 20},
        {"<a/><!-- open", 1, 14},
        {"<1a/>", 1, 1},
    };
    for (const auto& c : cases) {
        XML::Document doc;
        try {
            doc.Parse(std::string(c.text));
            ADD_FAILURE() << "no exception for " << c.text;
        } catch (const XML::Exception& e) {
            EXPECT_EQ(e.GetLine(), c.line) << c.text << ": " << e.what();
            EXPECT_EQ(e.GetColumn(), c.column) << c.text << ": " << e.what();
            EXPECT_EQ(doc.GetLine(), c.line);
            EXPECT_EQ(doc.GetColumn(), c.column);
        }
    }
}

std::string Nested(size_t depth) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) {
        text += "<e>";
    }
    text += "x";
    for (size_t i = 0; i < depth; ++i) {
        text += "</e>";
    }
    return text;
}

TEST(XmlDocument, NestingIsCapped) {
    XML::Document doc;
    XML::Node* node = doc.Parse(Nested(XML::Parser::kMaxDepth));
    for (size_t i = 1; i < XML::Parser::kMaxDepth; ++i) {
        node = node->FindChild("e");
    }
    EXPECT_EQ(node->GetValue(), "x");
    EXPECT_THROW(doc.Parse(Nested(XML::Parser::kMaxDepth + 1)), XML::Exception);
    // A hostile feed a million levels deep, cut off or not, is refused without a crash.
    std::string hostile;
    for (int i = 0; i < 1000000; ++i) {
        hostile += "<e a='1'>";
    }
    EXPECT_THROW(doc.Parse(hostile), XML::Exception);
    EXPECT_THROW(doc.Parse(Nested(1000000)), XML::Exception);
    EXPECT_EQ(doc.GetRoot()->FindChild("e")->GetName(), "e");
}

// Parsed values are kept as raw text until asked for: every way of reading one must give the
// same text, a value set later must win over the parsed one, and a tree that outlives the
// caller's buffer must not point into it.
TEST(XmlDocument, ValuesReadTheSameEveryWayAndOutliveTheText) {
    XML::Document doc;
    {
        std::string text = "<r><a>first value, longer than a short string</a>"
                           "<b><![CDATA[ <i>markup</i> ]]></b>"
                           "<c>before<d/>after the child</c><e>x</e></r>";
        doc.Parse(text);
        text.assign(text.size(), '#');
    }
    XML::Node* root = doc.GetRoot();
    XML::Node* a = root->FindChild("a");
    EXPECT_EQ(a->GetValueView(), "first value, longer than a short string");
    EXPECT_EQ(a->GetValue(), "first value, longer than a short string");
    EXPECT_EQ(a->GetValueView(), a->GetValue());
    EXPECT_EQ(root->FindChild("b")->GetValueView(), " <i>markup</i> ");
    EXPECT_EQ(root->FindChild("b")->GetCDataFlag(), 1);
    EXPECT_EQ(root->FindChild("c")->GetInnerXml(), "before<d/>after the child");
    XML::Node* e = root->FindChild("e");
    e->SetValue("replaced by a value set after the parse");
    EXPECT_EQ(e->GetValueView(), "replaced by a value set after the parse");
    EXPECT_EQ(e->GetValue(), "replaced by a value set after the parse");
    EXPECT_EQ(root->ToXml(false, 0),
              "<r><a>first value, longer than a short string</a><b> <i>markup</i> </b>"
              "<c>before<d/>after the child</c><e>replaced by a value set after the "
              "parse</e></r>");
}

// Parsed nodes live in the document's arena, nodes made by hand on the heap: a tree holding
// both releases each the right way, and a document parsed again drops the old tree whole.
TEST(XmlDocument, TreesMixingParsedAndHandMadeNodesAreReleased) {
    XML::Document doc;
    for (int round = 0; round < 3; ++round) {
        XML::Node* root =
            doc.Parse("<r><a x='1'>one</a><b>" + std::string(300, 'v') + "</b><c/></r>");
        auto* made = new XML::Element("made");
        made->SetValue(std::string(100, 'm'));
        made->AddChild(new XML::Text("hand-made text"));
        ASSERT_TRUE(root->FindChild("c")->AddChild(made));
        ASSERT_TRUE(root->AddChild(new XML::Comment("note")));
        EXPECT_EQ(root->GetChildren()->size(), 4u);
        EXPECT_EQ(root->GetChildren()->back()->GetName(), "!");
        EXPECT_EQ(root->FindChild("c")->FindChild("made")->GetValue(), std::string(100, 'm'));
    }
    // A failed parse releases what it had built and keeps the tree it replaces.
    EXPECT_THROW(doc.Parse("<r><a>one</a><b><c><d x='unclosed></d></c></b></r>"), XML::Exception);
    EXPECT_EQ(doc.GetRoot()->FindChild("a")->GetValue(), "one");
}

TEST(XmlDocument, LoadFile) {
    TestSupport::TempDir dir;
    ASSERT_TRUE(TestSupport::WriteFile(dir.File("a.xml"),
                                       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                       "<settings><name>x%20y</name></settings>\r\n"));
    XML::Document doc;
    XML::Node* root = doc.LoadFile(dir.File("a.xml"));
    EXPECT_EQ(root->FindChild("name")->GetValue(), "x%20y");
    EXPECT_EQ(doc.GetEncoding(), "iso-8859-1");

    ASSERT_TRUE(TestSupport::WriteFile(dir.File("empty.xml"), ""));
    EXPECT_TRUE(doc.LoadFile(dir.File("empty.xml"))->IsNull());
    EXPECT_EQ(doc.GetRoot(), root);

    ASSERT_TRUE(TestSupport::WriteFile(dir.File("bad.xml"), "<a>\n<b></c>"));
    try {
        doc.LoadFile(dir.File("bad.xml"));
        ADD_FAILURE() << "no exception";
    } catch (const XML::Exception& e) {
        EXPECT_EQ(e.GetLine(), 2);
        EXPECT_EQ(e.GetColumn(), 6);
    }
    EXPECT_THROW(doc.LoadFile(dir.File("missing.xml")), XML::Exception);
}

} // namespace
