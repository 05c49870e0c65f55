// Fuzzes the feed parser, the cleaning of the parsed items and the feed date readers. The
// input is copied into a buffer of exactly its size, so any read past the end trips the
// sanitizer. No script may reach an item: its HTML goes through the filter's check and its
// addresses carry no script scheme.
#include "columns/FeedParser.h"
#include "columns/FeedUpdate.h"
#include "tests/fuzz/WrittenHtmlCheck.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<char[]> text(new char[size ? size : 1]);
    if (size)
        std::memcpy(text.get(), data, size);

    CFeedChannel channel;
    channel.SetTitle("before");
    channel.AddItem(MakeItem());
    const CItemRef before = channel.GetItems()[0];
    std::string encoding = "before";
    const int rows = size ? data[0] % 4 : 0;
    if (ParseFeed(channel, encoding, text.get(), size, rows)) {
        Check(!HTML::IsUnsafeAddress(channel.GetLink(), false));
        Check(!HTML::IsUnsafeAddress(channel.GetImageUrl(), true));
        ResolveChannelAddresses(channel);
        for (const CItemRef& item : channel.GetItems()) {
            FuzzCheck::CheckNoScript(item->GetContent());
            for (const std::string* address :
                 {&item->GetLink(), &item->GetComments(), &item->GetReply(), &item->GetGuid()})
                Check(!HTML::IsUnsafeAddress(*address, false));
            for (const CEnclosure& enclosure : item->GetEnclosures())
                Check(!HTML::IsUnsafeAddress(enclosure.GetUrl(), false));
            Check(static_cast<bool>(item));
            // Titles are one tidy line.
            const std::string& title = item->GetTitle();
            Check(title.find_first_of("\t\r\n") == std::string::npos);
            Check(title.empty() || (title.front() != ' ' && title.back() != ' '));
            if (rows > 0) {
                std::size_t breaks = 0;
                for (char c : item->GetSummary())
                    breaks += c == '\n';
                Check(breaks < static_cast<std::size_t>(rows));
            }
        }
    } else {
        Check(encoding == "before");
        Check(channel.GetTitle() == "before");
        Check(channel.GetItems().size() == 1 && channel.GetItems()[0] == before);
    }

    // The date readers see the raw bytes too (they look at the head only).
    // The usual shapes are read by hand: they must read as the patterns read them.
    const std::string bytes(text.get(), size);
    UnixTime32 byHand = 0;
    UnixTime32 byPattern = 0;
    const bool rfc = ParseRfc822Date(bytes, byHand);
    Check(rfc == ParseRfc822DateByPattern(bytes, byPattern) && (!rfc || byHand == byPattern));
    const bool iso = ParseIso8601Date(bytes, byHand);
    Check(iso == ParseIso8601DateByPattern(bytes, byPattern) && (!iso || byHand == byPattern));
    ParseAnyDate(bytes);
    return 0;
}
