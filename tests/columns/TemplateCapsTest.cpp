// The caps of the templates agree wherever data enters and leaves: a pattern past the token
// cap is refused by the parser, the compiler and the column readers (so nothing past the cap
// reaches a tree file, whose loader stops there), matching keeps at most the records a file
// reads back, a stop request ends a match and keeps the records as they were, and texts made
// to be slow (closing braces, upper-case tags) give the right answer.
#include "columns/ColumnXmlReader.h"
#include "columns/FeedDiscovery.h"
#include "columns/OutputFields.h"
#include "columns/OutputTemplate.h"
#include "columns/RssColumn.h"
#include "columns/SearchTemplate.h"
#include "columns/WebColumn.h"
#include "columns/WebColumnXml.h"
#include "foundation/Archive.h"
#include "foundation/MemoryArchiveStream.h"
#include "foundation/XmlDocument.h"

#include <gtest/gtest.h>

namespace {

// A version-1.0 pattern of `count` literal tokens.
std::string Literals100(std::int32_t count) {
    std::string text;
    for (std::int32_t i = 0; i < count; ++i)
        text += "{x}";
    return text;
}

// An output pattern of `count` tokens: references with literals between them.
std::string OutputPattern(std::int32_t count) {
    std::string text;
    for (std::int32_t i = 0; i < count; ++i)
        text += i % 2 == 0 ? "{item.title}" : "-";
    return text;
}

template <class T> std::string Store(T& value) {
    CMemoryArchiveStream stream;
    CArchive ar(stream, CArchive::Storing);
    value.Serialize(ar);
    return stream.Bytes();
}

template <class T> void Load(const std::string& bytes, T& value) {
    CMemoryArchiveStream stream(bytes);
    CArchive ar(stream, CArchive::Loading);
    value.Serialize(ar);
}

TEST(TemplateCaps, SearchPatternTokensStopAtTheLoadersCap) {
    SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
    CTemplateTokenList tokens;
    int error = 0;
    EXPECT_FALSE(ParseSearchPattern(Literals100(kMaxSearchTokens + 1), 100, tokens, error));
    EXPECT_EQ(error, SearchPatternTooLong);
    EXPECT_TRUE(tokens.empty());
    // The last count the parser takes is one the record reads back.
    CSearchTemplate full;
    ASSERT_TRUE(full.SetPattern(Literals100(kMaxSearchTokens), 100));
    ASSERT_EQ(full.GetTokens().size(), static_cast<std::size_t>(kMaxSearchTokens));
    CSearchTemplate back;
    Load(Store(full), back);
    EXPECT_EQ(back.GetTokens().size(), static_cast<std::size_t>(kMaxSearchTokens));
}

TEST(TemplateCaps, OutputTokensStopAtTheLoadersCap) {
    SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
    COutputTokenList tokens;
    tokens.push_back(COutputToken::MakeLiteral("kept"));
    EXPECT_FALSE(CompileTemplate(OutputPattern(kMaxOutputTokens + 1), tokens));
    ASSERT_EQ(tokens.size(), 1u) << "a refused text leaves the list as it was";
    COutputTemplate full;
    ASSERT_TRUE(full.SetPattern(OutputPattern(kMaxOutputTokens)));
    ASSERT_EQ(full.GetTokens().size(), static_cast<std::size_t>(kMaxOutputTokens));
    COutputTemplate back;
    Load(Store(full), back);
    EXPECT_EQ(back.GetTokens().size(), static_cast<std::size_t>(kMaxOutputTokens));
    // A refused pattern leaves the template's text and tokens together.
    EXPECT_FALSE(full.SetPattern(OutputPattern(kMaxOutputTokens + 1)));
    EXPECT_EQ(full.GetPattern(), OutputPattern(kMaxOutputTokens));
}

// Column files whose patterns are past a cap are refused with a reason, and build nothing.
TEST(TemplateCaps, ColumnFilesPastACapAreRefused) {
    CRssColumn::RegisterKind();
    CWebColumn::RegisterKind();
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"<column version='1.0'><search name='s'><pattern>" + Literals100(kMaxSearchTokens + 1) +
             "</pattern></search></column>",
         "search pattern"},
        {"<column><output><pattern>" + OutputPattern(kMaxOutputTokens + 1) +
             "</pattern></output></column>",
         "output pattern"},
        {"<column type='rss'><url>http://a/</url><output><pattern>" +
             OutputPattern(kMaxOutputTokens + 1) + "</pattern></output></column>",
         "output pattern"},
    };
    for (const auto& c : cases) {
        CColumnXmlReader reader;
        EXPECT_FALSE(reader.ReadSingleColumnXml(c.text.data(), c.text.size())) << c.reason;
        EXPECT_NE(reader.GetError().find(c.reason), std::string::npos) << reader.GetError();
        EXPECT_TRUE(reader.GetEntries().empty());
    }
    // At the cap the column is read.
    const std::string atCap = "<column version='1.0'><search name='s'><pattern>" +
                              Literals100(kMaxSearchTokens) + "</pattern></search></column>";
    CColumnXmlReader reader;
    EXPECT_TRUE(reader.ReadSingleColumnXml(atCap.data(), atCap.size())) << reader.GetError();
}

// A page with more records than a tree file reads back: the template keeps the cap's worth,
// and its record loads again.
TEST(TemplateCaps, MatchingKeepsNoMoreRecordsThanAFileHolds) {
    SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
    CSearchTemplate search;
    ASSERT_TRUE(search.SetPattern("{a},", 135));
    std::string records;
    for (std::int32_t i = 0; i < CSearchTemplate::kMaxResults + 3; ++i)
        records += "x,";
    search.Match(records.data(), records.size(), CArchiveRule());
    EXPECT_EQ(search.GetResults().size(), static_cast<std::size_t>(CSearchTemplate::kMaxResults));
    CSearchTemplate back;
    Load(Store(search), back);
    EXPECT_EQ(back.GetResults().size(), static_cast<std::size_t>(CSearchTemplate::kMaxResults));
}

TEST(TemplateMatch, AStopEndsTheMatchAndKeepsTheRecords) {
    CSearchTemplate search;
    ASSERT_TRUE(search.SetPattern("<b>{v}</b>", 135));
    const std::string first = "<b>1</b><b>2</b>";
    search.Match(first.data(), first.size(), CArchiveRule());
    ASSERT_EQ(search.GetResults().size(), 2u);
    const std::string second = "<b>3</b><b>4</b><b>5</b>";
    int asked = 0;
    EXPECT_EQ(search.Match(second.data(), second.size(), CArchiveRule(), "", 0,
                           [&] { return ++asked > 1; }),
              CSearchTemplate::MatchStopped);
    EXPECT_EQ(asked, 2) << "asked before each record";
    ASSERT_EQ(search.GetResults().size(), 2u);
    EXPECT_EQ(search.GetResults()[0]->ValueTexts(), std::vector<std::string>{"1"});
    EXPECT_EQ(search.GetFoundCount(), 2);
}

TEST(TemplateCompile, ClosingBracesAndLoneOpeningsStayLiteral) {
    const struct {
        std::string text;
        std::size_t tokens;
        std::string last;
    } cases[] = {
        {std::string(80000, '}'), 1, std::string(80000, '}')},
        {std::string(40000, '{') + "{item.title}" + std::string(40000, '}'), 3,
         std::string(40000, '}')},
        {"{a}}{item.link}}", 3, "}"},
        {"x{item.title}{", 3, "{"},
    };
    for (const auto& c : cases) {
        COutputTokenList tokens;
        ASSERT_TRUE(CompileTemplate(c.text, tokens));
        ASSERT_EQ(tokens.size(), c.tokens) << c.text.substr(0, 20);
        EXPECT_EQ(tokens.back().GetText(), c.last) << c.text.substr(0, 20);
        EXPECT_EQ(OutputTokensText(tokens), c.text);
    }
}

// Upper-case tags are found after lower-case ones run out, and in a page of thousands of
// them the answer is the one at the end.
TEST(TemplateDiscovery, UpperCaseTagsAfterLowerCaseOnes) {
    const std::string page = "http://example.com/";
    const struct {
        std::string text;
        const char* url;
    } cases[] = {
        {"<a href='x.html'>x</a><A HREF='/f.rss'>", "http://example.com/f.rss"},
        {"<A HREF='/one.rss'><a href='/two.rss'>", "http://example.com/two.rss"},
        {"<link rel=x href='/a'><LINK TYPE='text/xml' HREF='/l.xml'>", "http://example.com/l.xml"},
        {[] {
             std::string many;
             for (int i = 0; i < 40000; ++i)
                 many += "<A>";
             return many + "<A HREF='/last.rss'>";
         }(),
         "http://example.com/last.rss"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindFeedLink(c.text, page), c.url) << c.text.substr(0, 40);
}

} // namespace
