// What the numeric fields of the property pages accept on OK, and the messages that name a
// refused field and its range.
#include "dialogs/FieldValues.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldValues, NumbersInsideTheirRange) {
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"5", true, 5},    {" 17 ", true, 17},
        {"0", true, 0},    {"500", true, 500},
        {"501", false, 0}, {"-1", false, 0},
        {"", false, 0},    {"  ", false, 0},
        {"1h", false, 0},  {"12abc", false, 0},
        {"abc", false, 0}, {"4294967301", false, 0},
        {"+3", true, 3},   {"99999999999999999999", false, 0},
        {"1 2", false, 0},
    };
    for (const auto& c : cases) {
        int value = -99;
        EXPECT_EQ(ReadFieldNumber(c.text, 0, 500, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        } else {
            EXPECT_EQ(value, -99) << "a refused text leaves the value: " << c.text;
        }
    }
}

TEST(FieldValues, CustomPeriods) {
    const struct {
        const char* text;
        int seconds; // 0: refused
    } cases[] = {
        {"01:00:00", 3600},
        {"00:01:00", 60},
        {"00:00:59", 0},  // below a minute
        {"-01:00:00", 0}, // negative: updated every tick before
        {"1h", 0},        // not a period: meant manual before
        {"", 0},
        {"00:00:00", 0},
        {"2 hr 30 min", 9000},
        {"2 HR", 7200},
        {"2 hours", 0},
        {"1:2", 0},
        {"a:b:c", 0},
        {"8760:00:00", 31536000},
        {"8760:00:01", 0},
        {"999999999:00:00", 0},
    };
    for (const auto& c : cases) {
        int seconds = -1;
        EXPECT_EQ(ReadCustomPeriod(c.text, seconds), c.seconds != 0) << c.text;
        if (c.seconds != 0) {
            EXPECT_EQ(seconds, c.seconds) << c.text;
        }
    }
}

TEST(FieldValues, ItemLimits) {
    int limit = -1;
    EXPECT_TRUE(ReadItemLimit("unlimited", limit));
    EXPECT_EQ(limit, 0);
    EXPECT_TRUE(ReadItemLimit("25", limit));
    EXPECT_EQ(limit, 25);
    EXPECT_FALSE(ReadItemLimit("-3", limit));
    EXPECT_FALSE(ReadItemLimit("many", limit));
}

TEST(FieldValues, MessagesNameTheFieldAndTheRange) {
    EXPECT_EQ(
        FieldRangeMessage("\"%s\" takes a whole number from %d to %d.", "Popup Delay", 0, 500),
        "\"Popup Delay\" takes a whole number from 0 to 500.");
    EXPECT_EQ(FillNameMark("\"%s\" takes a period.", "Custom"), "\"Custom\" takes a period.");
    // A translated text without some of the marks, or with marks of its own, reads nothing more.
    EXPECT_EQ(FieldRangeMessage("%d..%d", "x", 1, 9), "1..9");
    EXPECT_EQ(FieldRangeMessage("%s %n %x", "a", 1, 2), "a %n %x");
    EXPECT_EQ(FieldNameOfLabel("Mark As Read &After "), "Mark As Read After");
    EXPECT_EQ(FieldNameOfLabel("Items Font:"), "Items Font");
    EXPECT_EQ(FieldNameOfLabel("Save && Go&"), "Save & Go");
}

} // namespace
