/*
 * Checks the password scrambler: each letter shifts within its case by a key picked by position,
 * unscrambling restores any text, and digits, blanks, punctuation and bytes above 127 pass
 * unchanged.
 */
#include "foundation/Password.h"

#include <gtest/gtest.h>

namespace {

TEST(Password, ScrambleShiftsLettersByPositionKey) {
    // Keys 19, 25, 2181 (23 modulo 26) and 41 (15), by position modulo 4.
    EXPECT_EQ(ScramblePassword("aaaaa"), "tzxpt");
    // The shift wraps within the uppercase letters: Z is 25, plus 19 gives 44, less 26 gives 18,
    // which is S.
    EXPECT_EQ(ScramblePassword("ZZZZ"), "SYWO");
    EXPECT_EQ(UnscramblePassword("tzxpt"), "aaaaa");
}

TEST(Password, RoundTripsAndLeavesOtherBytesAlone) {
    for (const std::string& text : std::initializer_list<std::string>{
             "", "Secret", "p4$$ w0rd!", "AbCdEfGhIjKlMnOpQrStUvWxYz",
             std::string("\xe9t\xe9\0x", 5)}) {
        EXPECT_EQ(UnscramblePassword(ScramblePassword(text)), text);
    }
    EXPECT_EQ(ScramblePassword("0123 !?"), "0123 !?");
    EXPECT_EQ(ScramblePassword("\xe9\xe9"), "\xe9\xe9");
}

} // namespace
