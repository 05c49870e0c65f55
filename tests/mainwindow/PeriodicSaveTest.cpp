#include "mainwindow/PeriodicSave.h"

#include <gtest/gtest.h>

TEST(PeriodicSave, EveryFiveMinutesWhenTheQueueIsEmpty) {
    CPeriodicSave save;
    std::uint32_t t = 5000;
    EXPECT_FALSE(save.Tick(t, true));          // first tick starts the clock
    EXPECT_FALSE(save.Tick(t + 300000, true)); // exactly the interval: not yet
    EXPECT_TRUE(save.Tick(t + 300001, true));
    EXPECT_FALSE(save.Tick(t + 300002, true));
    EXPECT_TRUE(save.Tick(t + 600002, true));
}

TEST(PeriodicSave, BusyQueueRetriesEveryTickUntilEmpty) {
    CPeriodicSave save;
    save.Tick(0, true);
    EXPECT_FALSE(save.Tick(300001, false));
    EXPECT_EQ(save.Interval(), 10000u);
    for (std::uint32_t t = 301001; t < 320000; t += 1000)
        EXPECT_FALSE(save.Tick(t, false));
    EXPECT_TRUE(save.Tick(320000, true)); // first tick with an empty queue
    EXPECT_EQ(save.Interval(), 300000u);
    EXPECT_FALSE(save.Tick(330001, true)); // back to five minutes after a save
    EXPECT_TRUE(save.Tick(620001, true));
}

TEST(PeriodicSave, TickCounterWraps) {
    CPeriodicSave save;
    std::uint32_t start = 0xFFFFFFFFu - 1000;
    save.Tick(start, true);
    EXPECT_FALSE(save.Tick(start + 200000u, true)); // wrapped, 200 s later
    EXPECT_TRUE(save.Tick(start + 300500u, true));
}
