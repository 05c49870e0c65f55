// Every document of the shared corpus of real feeds goes through the feed parser: well-formed
// or not, in any charset, none may crash it, hang it or upset the sanitizers, and a document
// it refuses leaves the channel as it was.
#include "columns/FeedParser.h"
#include "tests/support/TestSupport.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

TEST(FeedCorpus, ParsesEveryDocumentSafely) {
    if (!TestSupport::HaveCorpus())
        GTEST_SKIP() << "corpus of real feeds not found";
    const std::vector<std::string> files =
        TestSupport::ListFiles(TestSupport::CorpusPath("feedparser"));
    ASSERT_GT(files.size(), 100u);
    std::size_t parsed = 0;
    std::size_t refused = 0;
    std::size_t items = 0;
    std::size_t wellFormedRefused = 0;
    for (const std::string& path : files) {
        if (path.size() < 4 || path.compare(path.size() - 4, 4, ".xml") != 0)
            continue;
        SCOPED_TRACE(path);
        const std::string bytes = TestSupport::ReadFile(path);
        CFeedChannel channel;
        channel.SetTitle("before");
        channel.AddItem(MakeItem());
        const CItemRef before = channel.GetItems()[0];
        std::string encoding = "before";
        if (ParseFeed(channel, encoding, bytes, 3)) {
            ++parsed;
            items += channel.GetItems().size();
            EXPECT_NE(encoding, "before");
            for (const CItemRef& item : channel.GetItems()) {
                ASSERT_TRUE(item);
                // The summary keeps at most the asked number of lines.
                std::size_t breaks = 0;
                for (char c : item->GetSummary())
                    breaks += c == '\n';
                EXPECT_LE(breaks, 2u);
            }
        } else {
            ++refused;
            if (path.find("wellformed") != std::string::npos) {
                ++wellFormedRefused;
                std::printf("refused %s\n", path.c_str());
            }
            EXPECT_EQ(encoding, "before");
            EXPECT_EQ(channel.GetTitle(), "before");
            ASSERT_EQ(channel.GetItems().size(), 1u);
            EXPECT_EQ(channel.GetItems()[0], before);
        }
    }
    std::printf("corpus: %zu parsed (%zu items), %zu refused (%zu of them in wellformed/)\n",
                parsed, items, refused, wellFormedRefused);
    EXPECT_GT(parsed, refused);
}

} // namespace
