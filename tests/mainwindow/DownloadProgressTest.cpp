// The download dialog's percentage in 64 bits and its captions.
#include "mainwindow/DownloadProgress.h"

#include <gtest/gtest.h>

namespace {

// The first format is used when the total is known and gets the percent and then the total. The
// second is used when the total is 0 and gets the received count.
const char* const kWith = "Downloading file... %d %% of %d complete";
const char* const kWithout = "Downloading file... %d  of ? complete";

TEST(DownloadProgress, PercentAndCaptions) {
    // For example, 47185920 × 100 = 4718592000, which is above 4294967296, so a 32-bit product
    // would wrap and give a wrong percent.
    const std::uint64_t big = 45ull * 1024 * 1024; // over 42 MB: received * 100 passes 2^32
    const struct {
        std::uint64_t received;
        std::uint64_t total;
        int percent;
        const char* caption;
    } kCases[] = {
        {50, 100, 50, "Downloading file... 50 % of 100 complete"},
        {55, 100, 55, "Downloading file... 55 % of 100 complete"},
        {big / 2, big, 50, "Downloading file... 50 % of 47185920 complete"},
        {big - 1, big, 99, "Downloading file... 99 % of 47185920 complete"},
        {big, big, 100, "Downloading file... 100 % of 47185920 complete"},
        {5000000000ull, 6000000000ull, 83, "Downloading file... 83 % of 6000000000 complete"},
        {12345, 0, 0, "Downloading file... 12345  of ? complete"},
        {200, 100, 100, "Downloading file... 100 % of 100 complete"},
    };
    // A total of 0 gives percent 0 and the second caption. Received above total is held at 100.
    // The division truncates: 5000000000 of 6000000000 is 83.3, which gives 83.
    for (const auto& c : kCases) {
        EXPECT_EQ(DownloadPercent(c.received, c.total), c.percent) << c.received;
        EXPECT_EQ(DownloadCaption(c.received, c.total, kWith, kWithout), c.caption);
    }
    // A translation with other "%" sequences keeps them.
    EXPECT_EQ(DownloadCaption(1, 2, "%s %d%% %x", kWithout), "%s 50% %x");
}

} // namespace
