// The frame's small texts: feedback mails, the menu help strings, the typed addresses of the
// address box, and the page address that stands for an entry.
#include "mainwindow/EntryAddress.h"
#include "mainwindow/HelpLinks.h"
#include "mainwindow/MenuHelp.h"
#include "mainwindow/TypedUrls.h"
#include "resources/CommandIds.h"

#include "columns/ColumnGroup.h"
#include "columns/FeedChannel.h"
#include "columns/MemoryFolder.h"
#include "columns/RssColumn.h"
#include "columns/ScriptColumn.h"
#include "columns/WebColumn.h"

#include <gtest/gtest.h>

#include <map>

// The kind picks the subject's words and the version follows the program's name; each space in the
// version becomes %20, so "1 2" comes out as 1%202.
TEST(HelpLinks, FeedbackMailsNameTheKindAndTheVersion) {
    EXPECT_EQ(
        FeedbackMailAddress(FeedbackKind::BugReport, "2.5.3 build 646"),
        "mailto:support@tarnwick.example?subject=Bug%20Report[Glimmerpost%20-%202.5.3%20build%"
        "20646]");
    EXPECT_EQ(FeedbackMailAddress(FeedbackKind::Suggestion, "1 2"),
              "mailto:support@tarnwick.example?subject=Suggestion[Glimmerpost%20-%201%202]");
    EXPECT_EQ(FeedbackMailAddress(FeedbackKind::InformationRequest, "x"),
              "mailto:support@tarnwick.example?subject=Information%20Request[Glimmerpost%20-%20x]");
}

// Ids 61440 to 61455 all give 61184 and 61456 gives 61185, so in that range each block of sixteen
// ids shares one string; 61936 lies past it and keeps its own id, as do the ordinary ids 334 and
// 32916.
TEST(MenuHelp, SystemCommandsAndReservedRangesShareStrings) {
    struct Case {
        unsigned id;
        int string;
    } const cases[] = {
        {32916, 32916},
        {334, 334},
        {61440, 61184},
        {61455, 61184},
        {61456, 61185},
        {61935, 61214},
        {61936, 61936},
        {57615, 57615},
        {57616, 61402},
        {57631, 61402},
        {57632, 57632},
        {65279, 65279},
        {65280, 61215},
        // Ids that hold the blog editor's texts: the commands' texts are elsewhere.
        {ID_FILTER_PROPERTIES, IDS_COMMAND_TEXT_FILTER_PROPERTIES},
        {ID_REFILTER, IDS_COMMAND_TEXT_REFILTER},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuHelpStringId(c.id), c.string) << c.id;
    // Only the text before the first newline is the help line; a string without one, or an empty
    // one, comes back whole.
    EXPECT_EQ(MenuHelpLine("Switch to the newspaper layout\nNewsPaper"),
              "Switch to the newspaper layout");
    EXPECT_EQ(MenuHelpLine("No tip"), "No tip");
    EXPECT_EQ(MenuHelpLine(""), "");
}

// Names are url1, url2 and so on; the read of url3 fails, so url4 is never asked for although it
// has a value.
TEST(TypedUrls, ReadInOrderUpToTheFirstMissingValueAndAtMost24) {
    std::map<std::string, std::string> values = {
        {"url1", "http://a.example/"}, {"url2", "b.example"}, {"url4", "never read"}};
    auto read = [&values](const std::string& name, std::string& value) {
        auto it = values.find(name);
        if (it == values.end())
            return false;
        value = it->second;
        return true;
    };
    EXPECT_EQ(ReadTypedUrls(read), (std::vector<std::string>{"http://a.example/", "b.example"}));

    // A reader that answers every name shows the cap: exactly 24 names are asked, ending with
    // url24, and each value is its own name.
    std::vector<std::string> asked;
    const std::vector<std::string> all =
        ReadTypedUrls([&asked](const std::string& name, std::string& value) {
            asked.push_back(name);
            value = name;
            return true;
        });
    ASSERT_EQ(all.size(), 24u);
    EXPECT_EQ(all.front(), "url1");
    EXPECT_EQ(all.back(), "url24");
    EXPECT_EQ(asked.size(), 24u);
}

// A feed gives its channel's link rather than the feed's own address, a web column its address and
// a script column its base address; a group, a memory folder and a null entry give an empty
// string.
TEST(EntryAddress, EachKindGivesItsPageOrNothing) {
    CRssColumn rss;
    CFeedChannel channel;
    channel.SetLink("http://site.example/");
    rss.SetChannel(channel);
    rss.SetUrl("http://site.example/feed.xml");
    EXPECT_EQ(EntryPageAddress(&rss), "http://site.example/");

    CWebColumn web;
    web.SetUrl("http://page.example/news");
    EXPECT_EQ(EntryPageAddress(&web), "http://page.example/news");

    CScriptColumn script;
    script.SetBaseUrl("http://search.example/");
    EXPECT_EQ(EntryPageAddress(&script), "http://search.example/");

    CColumnGroup group;
    CMemoryFolder folder;
    EXPECT_EQ(EntryPageAddress(&group), "");
    EXPECT_EQ(EntryPageAddress(&folder), "");
    EXPECT_EQ(EntryPageAddress(nullptr), "");
}
