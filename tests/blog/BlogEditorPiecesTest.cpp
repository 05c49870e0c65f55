// The blog editor's portable pieces: the colour swatches and the post bar's layout.
#include "blog/BlogPostBarLayout.h"
#include "blog/ColorSwatches.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

TEST(ColorSwatches, SixtyFourDistinctColoursAsHtml) {
    std::set<std::string> seen;
    for (int i = 0; i < kColorSwatchCount; ++i) {
        const std::string text = SwatchColorText(i);
        ASSERT_EQ(7u, text.size()) << i;
        EXPECT_EQ('#', text[0]);
        EXPECT_EQ(SwatchColor(i), HtmlToColor(text)) << i;
        seen.insert(text);
    }
    EXPECT_EQ(static_cast<std::size_t>(kColorSwatchCount), seen.size());
    struct Case {
        int index;
        const char* text;
    } cases[] = {
        {0, "#000000"}, {7, "#ffffff"}, {11, "#ff0000"}, {-1, "#000000"}, {64, "#000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, SwatchColorText(c.index)) << c.index;
}

TEST(PostBarLayout, TitleTakesWhatTheCategoryBoxLeaves) {
    struct Case {
        int width, titleHeight, categoryWidth, categoryHeight;
        PostBarRect title, category;
    } cases[] = {
        // 2 in from every side, 30 more for the label; the box 2 after the edit.
        {400, 20, 120, 24, {32, 2, 276, 22}, {278, 2, 398, 26}},
        {200, 18, 100, 21, {32, 2, 96, 20}, {98, 2, 198, 23}},
        // Too narrow: the edit shrinks to nothing, the box keeps its size.
        {100, 18, 100, 21, {32, 2, 32, 20}, {34, 2, 134, 23}},
    };
    for (const Case& c : cases) {
        const PostBarLayout layout =
            LayOutPostBar(c.width, c.titleHeight, c.categoryWidth, c.categoryHeight);
        EXPECT_EQ(c.title.left, layout.title.left) << c.width;
        EXPECT_EQ(c.title.top, layout.title.top) << c.width;
        EXPECT_EQ(c.title.right, layout.title.right) << c.width;
        EXPECT_EQ(c.title.bottom, layout.title.bottom) << c.width;
        EXPECT_EQ(c.category.left, layout.category.left) << c.width;
        EXPECT_EQ(c.category.top, layout.category.top) << c.width;
        EXPECT_EQ(c.category.right, layout.category.right) << c.width;
        EXPECT_EQ(c.category.bottom, layout.category.bottom) << c.width;
    }
}

} // namespace
