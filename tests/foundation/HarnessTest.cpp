// Checks the test harness itself: fixtures and the corpus are reachable from the test
// programs, natively and under Wine, and the time zone is pinned.
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

TEST(Harness, FixturesAndCorpusAreReachable) {
    EXPECT_FALSE(TestSupport::ReadFile(TestSupport::DataPath("README.md")).empty());
    if (!TestSupport::HaveCorpus())
        GTEST_SKIP() << "shared corpus not found at configure time";
    EXPECT_GT(TestSupport::ListFiles(TestSupport::CorpusPath("feedparser")).size(), 100u);
}

TEST(Harness, ScratchFolderRoundTrip) {
    TestSupport::TempDir dir;
    ASSERT_TRUE(TestSupport::WriteFile(dir.File("a.bin"), std::string("x\0y", 3)));
    EXPECT_EQ(TestSupport::ReadFile(dir.File("a.bin")), std::string("x\0y", 3));
}

TEST(Harness, TimeZoneIsPinned) {
    const char* tz = std::getenv("TZ");
    ASSERT_NE(tz, nullptr);
    EXPECT_STREQ(tz, "UTC");
}
