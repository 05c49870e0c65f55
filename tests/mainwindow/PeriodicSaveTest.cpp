#include "mainwindow/PeriodicSave.h"

#include <gtest/gtest.h>

namespace {
constexpr int kColumns = CPeriodicSave::Columns;
constexpr int kMemories = CPeriodicSave::Memories;
constexpr int kNone = CPeriodicSave::None;
} // namespace

TEST(PeriodicSave, EveryFiveMinutes) {
    CPeriodicSave save;
    std::uint32_t t = 5000;
    EXPECT_EQ(save.Tick(t), kNone);          // first tick starts the clock
    EXPECT_EQ(save.Tick(t + 300000), kNone); // exactly the interval: not yet
    EXPECT_EQ(save.Tick(t + 300001), kColumns);
    EXPECT_EQ(save.Tick(t + 300002), kNone);
    EXPECT_EQ(save.Tick(t + 600002), kColumns);
}

TEST(PeriodicSave, TickCounterWraps) {
    CPeriodicSave save;
    std::uint32_t start = 0xFFFFFFFFu - 1000;
    save.Tick(start);
    EXPECT_EQ(save.Tick(start + 200000u), kNone); // wrapped, 200 s later
    EXPECT_EQ(save.Tick(start + 300500u), kColumns);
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
        save.Tick(0);
        int saves = 0;
        std::uint32_t next = 10000;
        for (int i = 0; i < c.changes; ++i, next += 100) {
            save.TreeChanged(next);
            if (next % 1000 == 0 && save.Tick(next) != kNone) // ticks go on during the burst
                ++saves;
        }
        EXPECT_EQ(saves, 0) << c.name;
        EXPECT_EQ(save.Tick(c.lastAt + 1999), kNone) << c.name;
        EXPECT_EQ(save.Tick(c.lastAt + 2000), kColumns) << c.name;
        EXPECT_FALSE(save.IsSavePending()) << c.name;
        for (std::uint32_t t = c.lastAt + 3000; t < c.lastAt + 60000; t += 1000)
            EXPECT_EQ(save.Tick(t), kNone) << c.name << " at " << t;
    }
}

// Updates that are queued or running no longer hold a change back (the save takes a whole
// copy under the jobs' locks); the five minutes count from that save.
TEST(PeriodicSave, AChangeIsSavedWhileUpdatesRunAndTheFiveMinutesGoOn) {
    CPeriodicSave save;
    save.Tick(0);
    save.TreeChanged(1000);
    EXPECT_EQ(save.Tick(2000), kNone);
    EXPECT_EQ(save.Tick(3000), kColumns);
    EXPECT_EQ(save.Tick(4000), kNone);
    EXPECT_EQ(save.Tick(303000), kNone);
    EXPECT_EQ(save.Tick(303001), kColumns);
}

// Marks: saved two seconds after the first unsaved one, but at most once per gap, so a reader
// marking an item every second costs one save in fifteen seconds and loses no more at a crash.
TEST(PeriodicSave, MarksAreSavedSoonAtABoundedRate) {
    CPeriodicSave save;
    save.Tick(0);
    int saves = 0;
    std::uint32_t lastSaved = 0;
    std::uint32_t firstUnsaved = 0;
    bool pending = false;
    for (std::uint32_t t = 20000; t <= 140000; t += 1000) {
        save.MarksChanged(t);
        if (!pending) {
            pending = true;
            firstUnsaved = t;
        }
        const int files = save.Tick(t + 500);
        if (files == kColumns) {
            ++saves;
            if (lastSaved != 0) {
                EXPECT_GE(t + 500 - lastSaved, CPeriodicSave::kMarksGap) << t;
            }
            // No mark waits longer than the gap (plus the tick).
            EXPECT_LE(t + 500 - firstUnsaved, CPeriodicSave::kMarksGap + 1000) << t;
            lastSaved = t + 500;
            pending = false;
        } else {
            EXPECT_EQ(files, kNone) << t;
        }
    }
    EXPECT_GE(saves, 7);
    EXPECT_LE(saves, 9);

    // A single mark long after the last save waits only the two seconds.
    CPeriodicSave quiet;
    quiet.Tick(0);
    quiet.MarksChanged(60000);
    EXPECT_EQ(quiet.Tick(61000), kNone);
    EXPECT_EQ(quiet.Tick(62000), kColumns);
    EXPECT_FALSE(quiet.IsSavePending());
}

// The memories have their own file and their own soon save; a tree save does not take them.
TEST(PeriodicSave, MemoriesAreSavedSoonOnTheirOwn) {
    CPeriodicSave save;
    save.Tick(0);
    save.MemoriesChanged(1000);
    save.MemoriesChanged(1500);
    EXPECT_EQ(save.Tick(3000), kNone); // quiet for 1.5 s only
    EXPECT_TRUE(save.IsMemoriesSavePending());
    EXPECT_EQ(save.Tick(3500), kMemories);
    EXPECT_EQ(save.Tick(10000), kNone);

    save.MemoriesChanged(20000);
    save.TreeChanged(20000);
    EXPECT_EQ(save.Tick(22000), kColumns | kMemories);
    EXPECT_FALSE(save.IsMemoriesSavePending());
}
