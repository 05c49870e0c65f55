/*
 * Checks that FillNumbers replaces each %d with the next number in order, turns %% into a single
 * %, and leaves %s, any %d past the last number, and a lone trailing % exactly as written.
 */
#include "mainwindow/StatusText.h"

#include <gtest/gtest.h>

TEST(StatusText, FillsOnlyNumbers) {
    struct Case {
        const char* text;
        std::vector<long> numbers;
        const char* expected;
    } cases[] = {
        {"Updating: %d In queue: %d", {2, 7}, "Updating: 2 In queue: 7"},
        {"\n Unread Enrties - %d", {1234}, "\n Unread Enrties - 1234"},
        {"%s crashes printf: %d", {5}, "%s crashes printf: 5"}, // a bad translation
        {"too many %d %d %d", {1}, "too many 1 %d %d"},
        {"100%% %d", {3}, "100% 3"},
        {"trailing %", {}, "trailing %"},
        {"", {1}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillNumbers(c.text, c.numbers), c.expected) << c.text;
}
