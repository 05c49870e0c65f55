// The title a web record shows in the item list: the "title" field, else the first output
// template that renders, as one plain line cut at a word; "empty" when there is none.
#include "mainwindow/WebItemTitle.h"

#include "columns/OutputTemplate.h"
#include "columns/SearchTemplate.h"
#include "columns/WebColumn.h"
#include "columns/WebResult.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

CWebResultRef Record(std::vector<std::string> values) {
    auto record = std::make_shared<CWebResult>();
    for (std::string& v : values)
        record->Values().push_back(CWebValue{std::move(v)});
    return record;
}

CSearchTemplate& AddSearch(CWebColumn& column, const std::string& name, const std::string& pattern,
                           std::vector<CWebResultRef> results) {
    auto search = std::make_unique<CSearchTemplate>();
    search->SetName(name);
    search->SetPattern(pattern, CWebColumn::kTemplateVersion);
    search->SetResults(std::move(results));
    CSearchTemplate& added = *search;
    column.AddSearchTemplate(std::move(search));
    return added;
}

void AddOutput(CWebColumn& column, const std::string& pattern) {
    auto output = std::make_unique<COutputTemplate>();
    output->SetPattern(pattern);
    column.AddOutputTemplate(std::move(output));
}

} // namespace

TEST(WebItemTitleTest, ShortPlainTitleCutsAtAWord) {
    EXPECT_EQ(ShortPlainTitle("<b>Big</b>\n  news &amp;\tmore  "), "Big news & more");
    EXPECT_EQ(ShortPlainTitle("   <br>  "), "");
    const std::string fifty(50, 'x');
    EXPECT_EQ(ShortPlainTitle(fifty), fifty); // exactly the limit stays whole
    // Longer: cut at the last blank that leaves room for the mark.
    const std::string words = "The quick brown fox jumps over the lazy dog again and again";
    const std::string cut = ShortPlainTitle(words);
    EXPECT_EQ(cut, "The quick brown fox jumps over the lazy dog...");
    EXPECT_LE(cut.size(), kWebTitleLimit);
    // One long word is cut inside it.
    EXPECT_EQ(ShortPlainTitle(std::string(80, 'y')), std::string(47, 'y') + "...");
    EXPECT_EQ(ShortPlainTitle("abc def", 5), "ab...");
}

TEST(WebItemTitleTest, TitleFieldElseOutputTemplatesElseEmpty) {
    CWebColumn titled;
    CWebResultRef a = Record({"http://example.com/a", "<i>First | story</i>"});
    AddSearch(titled, "s", "<a href=\"{link}\">{title}</a>", {a});
    AddOutput(titled, "never used: {s.link}");
    EXPECT_EQ(WebItemTitle(titled, *a), "First | story");

    // No "title" field: the first output template that renders the record. One that names a
    // field the template lacks gives nothing, so the next one is used.
    CWebColumn untitled;
    CWebResultRef b = Record({"Headline <b>here</b>"});
    AddSearch(untitled, "s", "<h1>{head}</h1>", {b});
    AddOutput(untitled, "{s.missing}");
    AddOutput(untitled, "<p>{s.head}</p>");
    EXPECT_EQ(WebItemTitle(untitled, *b), "Headline here");

    // A record no template holds, and a template whose outputs all fail.
    CWebResultRef stray = Record({"x"});
    EXPECT_EQ(WebItemTitle(untitled, *stray), "empty");
    CWebColumn bare;
    CWebResultRef c = Record({"text"});
    AddSearch(bare, "s", "<p>{body}</p>", {c});
    EXPECT_EQ(WebItemTitle(bare, *c), "empty");
    // An empty title field is no title either.
    CWebResultRef blank = Record({"", "  "});
    AddSearch(titled, "t", "<a href=\"{link}\">{title}</a>", {blank});
    EXPECT_EQ(WebItemTitle(titled, *blank), "empty");
}
