// The XML forms written from the model: the item element of the preview pages (every value
// escaped), the filters element and the group's column-file and OPML lines.
#include "columns/ColumnGroup.h"
#include "columns/FeedItem.h"
#include "columns/FilterList.h"
#include "foundation/DateTime.h"
#include "tests/columns/TestColumn.h"

#include <gtest/gtest.h>

// In element text and attributes, & and < become entities and double quotes become &quot;, while >
// is left as it is, as the expected string shows.
TEST(ItemXml, EveryValueIsEscaped) {
    CItemRef item = MakeItem();
    item->SetTitle("Tom & Jerry <live>");
    item->SetLink("http://example.com/?a=1&b=2");
    item->SetDescription("<p>\"quoted\" & more</p>");
    item->SetAuthor("A & B");
    item->SetComments("http://example.com/c?x=1&y=\"2\"");
    item->SetReply("http://example.com/r?x=1&y=2");
    // The published element's text is built with the same FormatDateTime call, so the test fixes
    // no date format of its own.
    item->SetPublished(1000000000);
    item->AddEnclosure(CEnclosure("http://example.com/a.mp3?s=1&t=2", 42, "audio/mpeg"));
    std::string xml;
    item->WriteXml(xml);
    EXPECT_EQ(xml, "<item><title>Tom &amp; Jerry &lt;live></title>"
                   "<link>http://example.com/?a=1&amp;b=2</link>"
                   "<published>" +
                       FormatDateTime(1000000000, 9) +
                       "</published>"
                       "<content>&lt;p>&quot;quoted&quot; &amp; more&lt;/p></content>"
                       "<author>A &amp; B</author>"
                       "<comments link=\"http://example.com/c?x=1&amp;y=&quot;2&quot;\" "
                       "text=\"(Read Comments)\"/>"
                       "<reply link=\"http://example.com/r?x=1&amp;y=2\" text=\"(Reply)\"/>"
                       "<enclosure url=\"http://example.com/a.mp3?s=1&amp;t=2\" length=\"42\" "
                       "type=\"audio/mpeg\"/>"
                       "</item>");
    // A strict reader must accept it (the preview hands it to an XSL processor): every "&"
    // starts an entity.
    for (std::size_t at = xml.find('&'); at != std::string::npos; at = xml.find('&', at + 1)) {
        // Only these three entities can occur because > is never escaped; a bare & fails the check
        // and is shown with the characters after it.
        bool entity = xml.compare(at, 5, "&amp;") == 0 || xml.compare(at, 4, "&lt;") == 0 ||
                      xml.compare(at, 6, "&quot;") == 0;
        EXPECT_TRUE(entity) << xml.substr(at, 10);
    }
}

TEST(ItemXml, EmptyOptionalFieldsWriteNoElement) {
    CItemRef item = MakeItem();
    item->SetTitle("t");
    std::string xml;
    // The two extra arguments replace the link texts; the first test, called without them, gets
    // "(Read Comments)" and "(Reply)".
    item->WriteXml(xml, "Comments", "Answer");
    // Author, subject, comments, reply and enclosure are all empty here, and none of them writes
    // an element.
    EXPECT_EQ(xml.find("<author>"), std::string::npos);
    EXPECT_EQ(xml.find("<subject>"), std::string::npos);
    EXPECT_EQ(xml.find("<comments"), std::string::npos);
    EXPECT_EQ(xml.find("<reply"), std::string::npos);
    EXPECT_EQ(xml.find("<enclosure"), std::string::npos);
    // Once set, subject and reply appear, and the reply carries the text passed in.
    item->SetSubject("s");
    item->SetReply("r");
    xml.clear();
    item->WriteXml(xml, "Comments", "Answer");
    EXPECT_NE(xml.find("<subject>s</subject>"), std::string::npos);
    EXPECT_NE(xml.find("<reply link=\"r\" text=\"Answer\"/>"), std::string::npos);
}

TEST(FiltersXml, LinesAndEncodedPattern) {
    std::vector<CRssFilterRule> rules;
    std::string xml;
    // An empty rule list writes nothing, not even an empty filters element.
    WriteFiltersXml(rules, xml, 1);
    EXPECT_EQ(xml, "");
    // The pattern is percent-encoded, & to %26 and ' to %27, while spaces stay; attributes come
    // out as condition, fields, action, pattern, and level 1 gives one tab before filters and two
    // before each filter line.
    rules.emplace_back("linux & 'kernel'", "yes", "accept", "title");
    rules.emplace_back("spam", "no", "mark_read", "any");
    WriteFiltersXml(rules, xml, 1);
    EXPECT_EQ(xml, "\t<filters>\n"
                   "\t\t<filter condition='yes' fields='title' action='accept' pattern='linux "
                   "%26 %27kernel%27'/>\n"
                   "\t\t<filter condition='no' fields='any' action='mark_read' "
                   "pattern='spam'/>\n"
                   "\t</filters>\n");
}

namespace {
class CScriptLike : public CTestColumn {
public:
    // Reports the script column type, so the group holds one column of this type beside a plain
    // test column.
    std::int32_t GetType() const override { return ENTRY_SCRIPT_COLUMN; }
};
} // namespace

TEST(GroupXml, ColumnFileAndOpml) {
    CColumnGroup root; // id -1: the root writes only its children in OPML
    auto* group = new CColumnGroup;
    group->SetId(1);
    // The title checks both encodings: the column-file form percent-encodes & and the quotes, the
    // OPML form uses &amp; and &quot;.
    group->SetTitle("News & \"Views\"");
    // A collapsed group writes expanded='false' on its element.
    group->SetExpanded(false);
    auto* column = new CTestColumn;
    // The expected group lines carry sound true, updateonstart false and popup false, matching
    // these settings, and no line for the period.
    column->SetPeriod(0);
    column->SetSound(true);
    column->SetUpdateOnStart(false);
    column->SetPopup(false);
    group->AddChild(column);
    group->AddChild(new CScriptLike);
    root.AddChild(group);

    std::string xml;
    // Level 1 puts one tab before the group element and two before its fields; neither child
    // column adds a line to this output.
    group->WriteXml(xml, 1);
    EXPECT_EQ(xml, "\t<group expanded='false'>\n"
                   "\t\t<title>News %26 %22Views%22</title>\n"
                   "\t\t<sound>true</sound>\n"
                   "\t\t<updateonstart>false</updateonstart>\n"
                   "\t\t<popup>false</popup>\n"
                   "\t</group>\n");

    std::string opml;
    // The group becomes one outline element with its title as an attribute, and its children add
    // no outline lines.
    root.WriteOpml(opml, 0);
    EXPECT_EQ(opml, "\t<outline title=\"News &amp; &quot;Views&quot;\">\n\t</outline>\n");
}
