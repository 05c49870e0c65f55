// Every subscription list of the shared corpus (OPML from other readers, RDF lists, settings
// exports, malformed documents) goes through the feed-list import: none may crash it or upset
// the sanitizers. The lists that name feeds give the titles, addresses and folders their
// header comments expect, once mapped onto our rules (listed below where they differ).
#include "columns/FeedListDocument.h"
#include "columns/FeedListText.h"
#include "foundation/XmlDocument.h"
#include "tests/support/TestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>

namespace {

struct Feed {
    std::string path; // folder names from the outermost down, joined by "/"
    std::string title;
    std::string url;
};

// The candidates in document order, with their folders, as the tree would receive them.
std::vector<Feed> FeedsOf(CImportList& list) {
    std::vector<Feed> feeds;
    std::vector<std::string> folders;
    CTreeVisitor visitor;
    visitor.AddGroupOpened([&](const std::string& title) { folders.push_back(title); });
    visitor.AddGroupClosed([&]() { folders.pop_back(); });
    visitor.AddFeedFound([&](const std::string& url, const std::string& title, const std::string&) {
        std::string path;
        for (std::size_t i = 1; i < folders.size(); ++i)
            path += (i > 1 ? "/" : "") + folders[i];
        feeds.push_back({path, title, url});
    });
    list.Import(visitor);
    return feeds;
}

// One expectation of a header comment, in the forms our rules share; quotes are single.
struct Expectation {
    enum Kind { None, Count, Url, Title, Folder } kind = None;
    std::size_t index = 0;
    std::string value;
};

Expectation ParseEval(std::string line) {
    for (char& c : line) {
        if (c == '"')
            c = '\'';
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
    Expectation e;
    const std::string len = "len(result['feeds']) == ";
    const std::string feed = "result['feeds'][";
    const std::string folder = "] in result['feeds'][0]['categories']";
    std::size_t at = line.find(len);
    if (at != std::string::npos) {
        e.kind = Expectation::Count;
        e.index = std::strtoul(line.c_str() + at + len.size(), nullptr, 10);
        return e;
    }
    at = line.find(folder);
    const std::size_t open = line.find("Eval: [");
    if (at != std::string::npos && open != std::string::npos) {
        // ['a', 'b'] is the folder path a/b.
        const std::string list = line.substr(open + 7, at - open - 7);
        std::size_t q = 0;
        while ((q = list.find('\'', q)) != std::string::npos) {
            const std::size_t close = list.find('\'', q + 1);
            if (close == std::string::npos)
                break;
            e.value += (e.value.empty() ? "" : "/") + list.substr(q + 1, close - q - 1);
            q = close + 1;
        }
        e.kind = Expectation::Folder;
        return e;
    }
    at = line.find(feed);
    if (at == std::string::npos)
        return e;
    char* end = nullptr;
    e.index = std::strtoul(line.c_str() + at + feed.size(), &end, 10);
    const std::string rest(end);
    const std::string url = "]['url'] == '";
    const std::string title = "]['title'] == '";
    if (rest.compare(0, url.size(), url) == 0 && rest.back() == '\'') {
        e.kind = Expectation::Url;
        e.value = rest.substr(url.size(), rest.size() - url.size() - 1);
    } else if (rest.compare(0, title.size(), title) == 0 && rest.back() == '\'') {
        e.kind = Expectation::Title;
        e.value = rest.substr(title.size(), rest.size() - title.size() - 1);
    }
    return e;
}

// Files whose expectations follow rules other than ours, and why.
const std::map<std::string, std::string> kOtherRules = {
    {"outline-duplication-1.xml", "one address twice gives two candidates; the tree refuses the"
                                  " second"},
    {"outline-duplication-2.xml", "same"},
    {"outline_type-source.xml", "every outline with an address is a feed, whatever its type"},
};

std::string BaseName(const std::string& path) {
    return path.substr(path.find_last_of("/\\") + 1);
}

TEST(FeedListCorpus, ImportsEveryDocumentSafely) {
    if (!TestSupport::HaveCorpus())
        GTEST_SKIP() << "corpus of real documents not found";
    const std::vector<std::string> files = TestSupport::ListFiles(TestSupport::CorpusPath("opml"));
    ASSERT_GT(files.size(), 80u);
    std::size_t parsed = 0;
    std::size_t refused = 0;
    std::size_t feeds = 0;
    std::size_t checked = 0;
    for (const std::string& file : files) {
        // Windows lists its paths with backslashes.
        std::string path = file;
        for (char& c : path) {
            if (c == '\\')
                c = '/';
        }
        const std::string name = BaseName(path);
        if (name.compare(0, 8, "LICENSE-") == 0 || name == "README.md")
            continue;
        SCOPED_TRACE(path);
        const std::string bytes = TestSupport::ReadFile(file);
        CImportList list("Imported Feeds");
        if (!CFeedListDocument::Parse(bytes, list)) {
            ++refused;
            std::printf("refused %s\n", path.c_str());
            EXPECT_TRUE(list.IsEmpty());
            continue;
        }
        ++parsed;
        const std::vector<Feed> found = FeedsOf(list);
        feeds += found.size();
        EXPECT_EQ(found.size(), list.CountEntries());
        for (const Feed& feed : found)
            EXPECT_FALSE(feed.url.empty());
        // FOAF lists and settings exports are not formats we read.
        if (kOtherRules.count(name) || path.find("/rdf/") != std::string::npos ||
            path.find("/igoogle/") != std::string::npos)
            continue;
        // The expectations of the header comment that our rules share.
        const std::size_t end = bytes.find("-->");
        const std::string header = end == std::string::npos ? "" : bytes.substr(0, end);
        std::size_t start = 0;
        while (start < header.size()) {
            std::size_t stop = header.find('\n', start);
            if (stop == std::string::npos)
                stop = header.size();
            const std::string line = header.substr(start, stop - start);
            start = stop + 1;
            const Expectation e = ParseEval(line);
            switch (e.kind) {
            case Expectation::None:
                continue;
            case Expectation::Count:
                EXPECT_EQ(found.size(), e.index) << line;
                break;
            case Expectation::Url:
            case Expectation::Title:
                ASSERT_LT(e.index, found.size()) << line;
                EXPECT_EQ(e.kind == Expectation::Url ? found[e.index].url : found[e.index].title,
                          e.value)
                    << line;
                break;
            case Expectation::Folder:
                // Only nesting makes folders here (not the "category" attribute).
                if (path.find("/categories/hier-") == std::string::npos ||
                    bytes.find("category=") != std::string::npos)
                    continue;
                ASSERT_FALSE(found.empty());
                EXPECT_EQ(found[0].path, e.value) << line;
                break;
            }
            ++checked;
        }
    }
    std::printf("opml corpus: %zu parsed (%zu feeds), %zu refused, %zu expectations checked\n",
                parsed, feeds, refused, checked);
    EXPECT_GT(parsed, refused);
    EXPECT_GE(checked, 15u);
}

// Lists of other readers, checked whole: nesting by title or text, comments between outlines,
// program-specific outlines passed over.
TEST(FeedListCorpus, ReadersListsKeepTheirFolders) {
    if (!TestSupport::HaveCorpus())
        GTEST_SKIP() << "corpus of real documents not found";
    CImportList example("Imported Feeds");
    ASSERT_TRUE(CFeedListDocument::ReadFile(
        TestSupport::CorpusPath("opml/newsboat/test/data/example2.opml"), example));
    const std::vector<std::string> expected = {
        "|To rule them all|https://one.example.com/file.xml",
        "|Another file|https://to.example.com/elves/tidings.rss",
        "Rant boards/humans|Really?|https://third.example.com/~of/internet.rss",
        "Rant boards|and another|https://four.example.com/~john/posts.rss",
        "|another title|https://example.com/five.atom",
        "eloquent|freddie rite about fings|https://freddie.example.com/ritin/index.pl?format=rss",
        "|an outdated feed|https://example.com/feed2.rss09",
    };
    std::vector<std::string> got;
    for (const Feed& feed : FeedsOf(example))
        got.push_back(feed.path + "|" + feed.title + "|" + feed.url);
    EXPECT_EQ(got, expected);

    CImportList liferea("Imported Feeds");
    ASSERT_TRUE(CFeedListDocument::ReadFile(
        TestSupport::CorpusPath("opml/liferea/opml/feedlist_en.opml"), liferea));
    const std::vector<Feed> life = FeedsOf(liferea);
    ASSERT_GT(life.size(), 10u);
    EXPECT_EQ(life[0].path, "Example Feeds/News");
    EXPECT_EQ(life[0].title, "Ars Technica");
    EXPECT_EQ(life[0].url, "https://feeds.arstechnica.com/arstechnica/index");
    EXPECT_EQ(life[2].url, "https://feeds.bbci.co.uk/news/rss.xml?edition=int");

    CImportList guard("Imported Feeds");
    ASSERT_TRUE(CFeedListDocument::ReadFile(
        TestSupport::CorpusPath("opml/rssguard/resources/initial_feeds/feeds-en_US.opml"), guard));
    const std::vector<Feed> guardFeeds = FeedsOf(guard);
    ASSERT_GT(guardFeeds.size(), 5u);
    EXPECT_EQ(guardFeeds[0].path, "Technology");
    EXPECT_EQ(guardFeeds[0].title, "WIRED");
    EXPECT_EQ(guardFeeds[4].title, "Latest from TechRadar");
    for (const Feed& feed : guardFeeds)
        EXPECT_EQ(feed.path.find('/'), std::string::npos) << feed.path;

    // No body: nothing, and no failure. The reader asks for a body, not for the root's name.
    const std::string data = "opml/newsboat/test/data/";
    CImportList none("Imported Feeds");
    EXPECT_TRUE(CFeedListDocument::ReadFile(
        TestSupport::CorpusPath(data + "body-element-missing.opml"), none));
    EXPECT_TRUE(none.IsEmpty());
    CImportList other("Imported Feeds");
    EXPECT_TRUE(CFeedListDocument::ReadFile(
        TestSupport::CorpusPath(data + "opml-element-missing.opml"), other));
    EXPECT_EQ(other.CountEntries(), 2u);
}

} // namespace

namespace {

// The outlines of an OPML body that name a feed address, however deep.
std::size_t OutlinesWithAddress(const XML::Node& container) {
    std::size_t count = 0;
    const XML::ChildList* children = container.GetChildren();
    if (!children)
        return 0;
    for (const auto& child : *children) {
        if (child->GetName() != "outline")
            continue;
        const std::string address = FeedListText::Address(child->GetAttribute("xmlurl"));
        const std::size_t inside = OutlinesWithAddress(*child);
        // An outline that holds others names a feed only with a whole address (one reader
        // writes "vfolder" over its search rules).
        if (!address.empty() &&
            (!FeedListText::HasChildElements(*child) || address.find("://") != std::string::npos))
            ++count;
        count += inside;
    }
    return count;
}

} // namespace

// No OPML list of the corpus loses a feed: every outline that names an address becomes a
// candidate, also inside a folder without a name and in an outline that holds others (before,
// both were passed over without a word).
TEST(FeedListCorpus, NoOutlineWithAnAddressIsDropped) {
    if (!TestSupport::HaveCorpus())
        GTEST_SKIP() << "corpus of real documents not found";
    std::size_t lists = 0, outlines = 0;
    for (const std::string& file : TestSupport::ListFiles(TestSupport::CorpusPath("opml"))) {
        const std::string bytes = TestSupport::ReadFile(file);
        XML::Document document;
        try {
            document.Parse(bytes);
        } catch (const std::exception&) {
            continue;
        }
        if (document.GetRoot()->GetName() != "opml")
            continue;
        SCOPED_TRACE(file);
        CImportList list("Imported Feeds");
        if (!CFeedListDocument::Parse(bytes, list))
            continue;
        const std::size_t expected = OutlinesWithAddress(*document.GetRoot()->FindChild("body"));
        EXPECT_EQ(list.CountEntries(), expected);
        ++lists;
        outlines += expected;
    }
    std::printf("opml corpus: %zu lists, %zu outlines with an address, none dropped\n", lists,
                outlines);
    EXPECT_GT(lists, 50u);
}
