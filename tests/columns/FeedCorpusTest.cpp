// Every document of the shared corpus of real feeds goes through the feed parser: well-formed
// or not, in any charset, none may crash it, hang it or upset the sanitizers, and a document
// it refuses leaves the channel as it was.
#include "columns/FeedParser.h"
#include "tests/support/TestSupport.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>

namespace {

// FNV-1a over every field a parsed feed hands on, each ended so neighbours cannot blur.
class Digest {
public:
    void Add(const std::string& text) {
        for (unsigned char c : text)
            Byte(c);
        Byte(0xff);
    }
    void Add(long long number) { Add(std::to_string(number)); }
    std::string Hex() const {
        char out[17];
        std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(m_hash));
        return out;
    }

private:
    void Byte(unsigned char c) {
        m_hash ^= c;
        m_hash *= 1099511628211ull;
    }
    std::uint64_t m_hash = 14695981039346656037ull;
};

std::string DigestOf(const CFeedChannel& channel) {
    Digest digest;
    digest.Add(channel.GetTitle());
    digest.Add(channel.GetLink());
    digest.Add(channel.GetDescription());
    digest.Add(channel.GetImageUrl());
    digest.Add(channel.GetImageTitle());
    for (const CItemRef& item : channel.GetItems()) {
        digest.Add(item->GetTitle());
        digest.Add(item->GetLink());
        digest.Add(item->GetGuid());
        // An undated item is dated by the clock when it is made, like its arrival.
        if (item->GetPublished() != item->GetReceived())
            digest.Add(static_cast<long long>(item->GetPublished()));
        else
            digest.Add("undated");
        digest.Add(item->GetAuthor());
        digest.Add(item->GetSubject());
        digest.Add(item->GetComments());
        digest.Add(item->GetReply());
        digest.Add(item->GetContent());
        digest.Add(item->GetSummary());
        for (const CEnclosure& enclosure : item->GetEnclosures()) {
            digest.Add(enclosure.GetUrl());
            digest.Add(enclosure.GetLength());
            digest.Add(enclosure.GetType());
        }
    }
    return std::to_string(channel.GetItems().size()) + " " + digest.Hex();
}

// What every corpus feed gave when the digests were recorded: work on the parsers' speed must
// not change a single title, link, date or description. A deliberate change of what the
// parsers read records them again: run with GP_RECORD_FEED_DIGESTS=1.
TEST(FeedCorpus, ItemsMatchRecordedDigests) {
#ifdef _WIN32
    GTEST_SKIP() << "the digests are recorded by the native build";
#endif
    if (!TestSupport::HaveCorpus())
        GTEST_SKIP() << "corpus of real feeds not found";
    const std::string root = TestSupport::CorpusPath("feedparser");
    const std::string recordPath = TestSupport::DataPath("columns/feed-corpus-digests.txt");
    std::map<std::string, std::string> recorded;
    {
        const std::string text = TestSupport::ReadFile(recordPath);
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find('\n', at);
            if (end == std::string::npos)
                end = text.size();
            const std::string line = text.substr(at, end - at);
            const std::size_t tab = line.find('\t');
            if (tab != std::string::npos)
                recorded[line.substr(0, tab)] = line.substr(tab + 1);
            at = end + 1;
        }
    }
    std::map<std::string, std::string> now;
    for (const std::string& path : TestSupport::ListFiles(root)) {
        if (path.size() < 4 || path.compare(path.size() - 4, 4, ".xml") != 0)
            continue;
        CFeedChannel channel;
        std::string encoding;
        std::string name = path.substr(root.size() + 1);
        for (char& c : name)
            c = c == '\\' ? '/' : c;
        now[name] = ParseFeed(channel, encoding, TestSupport::ReadFile(path), 3) ? DigestOf(channel)
                                                                                 : "refused";
    }
    if (std::getenv("GP_RECORD_FEED_DIGESTS") != nullptr) {
        std::FILE* file = std::fopen(recordPath.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        for (const auto& entry : now)
            std::fprintf(file, "%s\t%s\n", entry.first.c_str(), entry.second.c_str());
        std::fclose(file);
        return;
    }
    ASSERT_GT(recorded.size(), 100u);
    EXPECT_EQ(now.size(), recorded.size());
    for (const auto& entry : now)
        EXPECT_EQ(entry.second, recorded[entry.first]) << entry.first;
}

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
