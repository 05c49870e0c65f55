// Find in page over a plain text: the second search finds the second occurrence, the search
// after the last one wraps to the first, a missing text is reported once, a changed page or a
// new text starts from the top, and the options reach the page.
#include "mainwindow/PageFinder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// A page of plain text; a bookmark is the match's offset. Matches are selected as the browser
// does, which the test reads back.
class CTextPage : public CPageSearchSurface {
public:
    explicit CTextPage(std::string text) : m_text(std::move(text)) {}

    bool StartAtTop() override {
        ++tops;
        m_from = 0;
        return available;
    }
    bool StartAfter(const std::wstring& bookmark) override {
        const std::size_t at = std::stoul(bookmark);
        if (at >= m_text.size() || changed)
            return false;
        m_from = at + 1;
        return true;
    }
    bool Find(const std::string& text, long flags, std::wstring& bookmark) override {
        lastFlags = flags;
        for (std::size_t at = m_from; at + text.size() <= m_text.size(); ++at) {
            if (!Matches(at, text, flags))
                continue;
            selected = static_cast<long>(at);
            bookmark = std::to_wstring(at);
            return true;
        }
        return false;
    }

    bool available = true;
    bool changed = false;
    long selected = -1;
    long lastFlags = -1;
    int tops = 0;

private:
    bool Word(std::size_t at) const {
        return at < m_text.size() && std::isalnum(static_cast<unsigned char>(m_text[at]));
    }
    bool Matches(std::size_t at, const std::string& text, long flags) const {
        for (std::size_t i = 0; i < text.size(); ++i) {
            char a = m_text[at + i], b = text[i];
            if (!(flags & kFindMatchCase)) {
                a = static_cast<char>(std::tolower(static_cast<unsigned char>(a)));
                b = static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
            }
            if (a != b)
                return false;
        }
        if (flags & kFindWholeWord)
            return (at == 0 || !Word(at - 1)) && !Word(at + text.size());
        return true;
    }

    std::string m_text;
    std::size_t m_from = 0;
};

TEST(PageFinder, FindsEachOccurrenceThenWraps) {
    CTextPage page("one fish, two fish, red fish");
    CPageFinder finder;
    EXPECT_EQ(finder.FindPageText(page, "fish", 0), CPageFinder::Found);
    EXPECT_EQ(page.selected, 4);
    EXPECT_EQ(finder.FindPageText(page, "fish", 0), CPageFinder::Found); // the same text: onwards
    EXPECT_EQ(page.selected, 14);
    EXPECT_EQ(finder.FindNext(page), CPageFinder::Found);
    EXPECT_EQ(page.selected, 24);
    EXPECT_EQ(finder.FindNext(page), CPageFinder::Found); // after the last: the first again
    EXPECT_EQ(page.selected, 4);
}

TEST(PageFinder, MissingTextIsReportedOnce) {
    CTextPage page("one fish, two fish");
    CPageFinder finder;
    EXPECT_EQ(finder.FindPageText(page, "whale", 0), CPageFinder::NotFound);
    EXPECT_EQ(page.tops, 1); // one search of the whole page, no second pass
    EXPECT_FALSE(finder.HasBookmark());

    // After a match, a text that stops occurring is searched after it and once from the top.
    CTextPage once("a fish");
    EXPECT_EQ(finder.FindPageText(once, "fish", 0), CPageFinder::Found);
    once.tops = 0;
    EXPECT_EQ(finder.FindNext(once), CPageFinder::Found); // wraps to the only one
    EXPECT_EQ(once.tops, 1);
}

TEST(PageFinder, NewTextOrChangedPageStartsAtTop) {
    CTextPage page("cat dog cat dog");
    CPageFinder finder;
    ASSERT_EQ(finder.FindPageText(page, "dog", 0), CPageFinder::Found);
    EXPECT_EQ(page.selected, 4);
    EXPECT_EQ(finder.FindPageText(page, "cat", 0), CPageFinder::Found); // not after the dog
    EXPECT_EQ(page.selected, 0);
    page.changed = true; // the bookmark no longer moves
    EXPECT_EQ(finder.FindNext(page), CPageFinder::Found);
    EXPECT_EQ(page.selected, 0);
}

TEST(PageFinder, OptionsAndNoPage) {
    CTextPage page("Fish fishing FISH");
    CPageFinder finder;
    const long flags = PageFindFlags(true, true);
    EXPECT_EQ(flags, kFindMatchCase | kFindWholeWord);
    EXPECT_EQ(finder.FindPageText(page, "FISH", flags), CPageFinder::Found);
    EXPECT_EQ(page.selected, 13);
    EXPECT_EQ(page.lastFlags, flags);
    EXPECT_EQ(finder.FindPageText(page, "fish", PageFindFlags(false, true)), CPageFinder::Found);
    EXPECT_EQ(page.selected, 0);
    EXPECT_EQ(finder.FindNext(page), CPageFinder::Found); // "fishing" is not the whole word
    EXPECT_EQ(page.selected, 13);

    CTextPage none("text");
    none.available = false; // no document: nothing found, nothing to report
    EXPECT_EQ(finder.FindPageText(none, "text", 0), CPageFinder::NoPage);
    CPageFinder empty;
    EXPECT_EQ(empty.FindNext(page), CPageFinder::NoPage);
}

} // namespace
