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

// A change the user makes is saved once the tree has been quiet for two seconds, whatever the
// five-minute clock says; a burst of changes costs one save.
TEST(PeriodicSave, ChangesAreSavedSoonAndABurstCostsOneSave) {
    struct Case {
        const char* name;
        int changes;          // one every 100 ms from t = 10000
        std::uint32_t lastAt; // time of the last change
    } cases[] = {{"one change", 1, 10000},
                 {"a burst of seven", 7, 10600},
                 {"a thousand-feed import", 1000, 10000 + 999 * 100}};
    for (const Case& c : cases) {
        CPeriodicSave save;
        save.Tick(0, true);
        int saves = 0;
        std::uint32_t next = 10000;
        for (int i = 0; i < c.changes; ++i, next += 100) {
            save.TreeChanged(next);
            if (next % 1000 == 0 && save.Tick(next, true)) // ticks go on during the burst
                ++saves;
        }
        EXPECT_EQ(saves, 0) << c.name;
        EXPECT_FALSE(save.Tick(c.lastAt + 1999, true)) << c.name;
        EXPECT_TRUE(save.Tick(c.lastAt + 2000, true)) << c.name;
        EXPECT_FALSE(save.IsSavePending()) << c.name;
        for (std::uint32_t t = c.lastAt + 3000; t < c.lastAt + 60000; t += 1000)
            EXPECT_FALSE(save.Tick(t, true)) << c.name << " at " << t;
    }
}

TEST(PeriodicSave, AChangeWaitsForAnEmptyQueueAndTheFiveMinutesGoOn) {
    CPeriodicSave save;
    save.Tick(0, true);
    save.TreeChanged(1000);
    for (std::uint32_t t = 3000; t < 20000; t += 1000)
        EXPECT_FALSE(save.Tick(t, false)); // updates are running
    EXPECT_TRUE(save.IsSavePending());
    EXPECT_TRUE(save.Tick(20000, true)); // the first tick with an empty queue
    EXPECT_FALSE(save.Tick(21000, true));
    EXPECT_FALSE(save.Tick(320000, true)); // the five minutes count from that save
    EXPECT_TRUE(save.Tick(320001, true));
}
