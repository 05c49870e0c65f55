// The About box's animation as state: HLS conversion, a seeded run that never leaves the
// grid or a drop's buffer, drops growing and losing their tails, the caption's cycle, and
// areas too small for one character.
#include "dialogs/CharRain.h"

#include <gtest/gtest.h>

#include <set>

// Each case gives a colour and the hue, lightness and saturation it must convert to, all on a 0 to
// 240 scale. For greys (black, white, grey) the expected hue is 160, the same as pure blue.
// 0x800000 expects blue's hue, so its one non-zero byte is the blue channel. Its lightness of 60
// is (128 + 0) / 2 / 255 * 240, about 60.2, rounded.
TEST(HlsColor, ConvertsTheKnownColoursAndBack) {
    struct Case {
        ColorRef color;
        int hue, lightness, saturation;
    };
    const Case cases[] = {
        {MakeColor(0, 0, 0), 160, 0, 0},
        {MakeColor(255, 255, 255), 160, 240, 0},
        {MakeColor(255, 0, 0), 0, 120, 240},
        {MakeColor(0, 255, 0), 80, 120, 240},
        {MakeColor(0, 0, 255), 160, 120, 240},
        {MakeColor(128, 128, 128), 160, 120, 0},
        {0x800000, 160, 60, 240},
        {MakeColor(255, 255, 0), 40, 120, 240},
    };
    for (const Case& c : cases) {
        const HlsColor hls = ColorToHls(c.color);
        // std::hex prints the failing colour as its hex value, so a bad case can be found in the
        // table.
        EXPECT_EQ(hls.hue, c.hue) << std::hex << c.color;
        EXPECT_EQ(hls.lightness, c.lightness) << std::hex << c.color;
        EXPECT_EQ(hls.saturation, c.saturation) << std::hex << c.color;
        EXPECT_EQ(HlsToColor(hls), c.color) << std::hex << c.color;
    }
    // Round trips stay within a step of rounding for arbitrary colours.
    for (ColorRef c : {0xDD8080u, 0xFA1D1Cu, 0x123456u, 0x00FF7Fu}) {
        const ColorRef back = HlsToColor(ColorToHls(c));
        EXPECT_NEAR(int(ColorRed(back)), int(ColorRed(c)), 3);
        EXPECT_NEAR(int(ColorGreen(back)), int(ColorGreen(c)), 3);
        EXPECT_NEAR(int(ColorBlue(back)), int(ColorBlue(c)), 3);
    }
}

// Four seeds, the largest 32-bit value among them, each run on a wide grid, a single cell and a 3
// by 2 grid, so the bounds are checked where a row or column has no room to spare.
TEST(CharRain, SeededRunsStayInsideTheGridAndTheBuffers) {
    for (std::uint32_t seed : {1u, 7u, 12345u, 0xFFFFFFFFu}) {
        for (auto [columns, rows] : {std::pair{40, 20}, std::pair{1, 1}, std::pair{3, 2}}) {
            CCharRain rain(seed);
            rain.Setup(columns, rows);
            // Setup given only the grid size creates 25 drops on every grid here, even the 1 by 1
            // one.
            ASSERT_EQ(rain.Drops().size(), 25u);
            std::set<char> seen;
            for (int tick = 0; tick < 3000; ++tick) {
                rain.Step();
                for (const CRainDrop& d : rain.Drops()) {
                    ASSERT_GE(d.column, 0);
                    ASSERT_LT(d.column, columns);
                    // A drop's buffer holds one entry more than the grid has rows. Its length
                    // reaches at most twice the rows: it grows to the bottom, then keeps counting
                    // while its top clears.
                    ASSERT_EQ(d.chars.size(), size_t(rows) + 1);
                    ASSERT_LE(d.length, 2 * rows);
                    ASSERT_GE(d.delay, 0);
                    ASSERT_LT(d.delay, 10);
                    ASSERT_GE(d.trail.lightness, 0);
                    ASSERT_LE(d.trail.lightness, 240);
                }
                for (const CRainCell& c : rain.Cells()) {
                    ASSERT_GE(c.column, 0);
                    ASSERT_LT(c.column, columns);
                    ASSERT_GE(c.row, 0);
                    ASSERT_LT(c.row, rows);
                    // A zero character marks an empty slot, so a cell that is handed out must
                    // never hold one.
                    ASSERT_NE(c.ch, 0);
                    seen.insert(c.ch);
                }
                ASSERT_LE(rain.ActiveCount(), 25);
            }
            // Every character drawn during the run must come from kCharacters.
            for (char ch : seen)
                EXPECT_NE(std::string(CCharRain::kCharacters).find(ch), std::string::npos);
        }
    }
}

TEST(CharRain, ADropGrowsToTheBottomThenLosesItsTailAndStartsAgain) {
    CCharRain rain(99);
    rain.Setup(10, 5, 1, 1, 0, 1); // one drop, a step every tick
    const CRainDrop& d = rain.Drops()[0];
    ASSERT_EQ(d.delay, 0);
    std::vector<int> lengths;
    for (int tick = 0; tick < 12; ++tick) {
        rain.Step();
        lengths.push_back(d.length);
    }
    // Grows one row a tick to 5, then to 10 while the top clears, then starts again.
    EXPECT_EQ(lengths, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}));

    CCharRain tail(3);
    tail.Setup(10, 4, 1, 1, 0, 1);
    for (int tick = 0; tick < 6; ++tick) // length 6: rows 0 and 1 are gone
        tail.Step();
    const CRainDrop& t = tail.Drops()[0];
    // These checks put grid row r at buffer index r + 1. Rows 0 and 1 are gone, so indexes 1 and 2
    // read 0. Index 5 is past a buffer of 4 + 1 entries.
    EXPECT_EQ(CCharRain::CharAt(t, 1), 0);
    EXPECT_EQ(CCharRain::CharAt(t, 2), 0);
    EXPECT_NE(CCharRain::CharAt(t, 3), 0);
    EXPECT_NE(CCharRain::CharAt(t, 4), 0);
    EXPECT_EQ(CCharRain::CharAt(t, 5), 0); // past the buffer
    EXPECT_EQ(CCharRain::CharAt(t, -1), 0);
    for (const CRainCell& c : tail.Cells())
        EXPECT_GE(c.row, 2);
}

// Zero or negative sizes in either direction give no drops. A Step on the empty rain afterwards
// must yield no cells and not fail.
TEST(CharRain, AreasSmallerThanOneCharacterHaveNoDrops) {
    for (auto [columns, rows] :
         {std::pair{0, 0}, std::pair{0, 10}, std::pair{10, 0}, std::pair{-3, 5}}) {
        CCharRain rain;
        rain.Setup(columns, rows);
        EXPECT_TRUE(rain.Drops().empty());
        rain.Step();
        EXPECT_TRUE(rain.Cells().empty());
    }
}

TEST(CharRain, OnlyTheAllowedNumberOfDropsFallAtOnce) {
    CCharRain rain(5);
    // The fourth argument caps how many of the 25 drops fall at once. The cap of 10 is already
    // reached straight after Setup, and no later tick goes above it.
    rain.Setup(30, 10, 25, 10);
    EXPECT_EQ(rain.ActiveCount(), 10);
    for (int tick = 0; tick < 2000; ++tick) {
        rain.Step();
        ASSERT_LE(rain.ActiveCount(), 10);
    }
}

// Each block of 13 ticks reveals one more letter and starts fading the next one in. The full text
// is held for three more blocks, then clears and starts again. After 8 blocks (104 ticks) the fade
// counter is back at 0 and 'i' is fading once more.
TEST(CharRain, CaptionRevealsLetterByLetterFadingInAndStartsAgain) {
    CCharRain rain;
    rain.SetCaption("Hi!");
    EXPECT_EQ(rain.RevealedCaption(), "");
    EXPECT_EQ(rain.FadingLetter(), 0);
    std::vector<std::string> shown;
    std::vector<char> fading;
    for (int step = 0; step < 8; ++step) {
        for (int tick = 0; tick < 13; ++tick)
            rain.TickCaption();
        shown.push_back(rain.RevealedCaption());
        fading.push_back(rain.FadingLetter());
        EXPECT_EQ(rain.GetFade(), 0);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"H", "Hi", "Hi!", "Hi!", "Hi!", "Hi!", "", "H"}));
    EXPECT_EQ(fading, (std::vector<char>{'i', '!', 0, 0, 0, 0, 0, 'i'}));

    // Lightness moves from the fade-from colour to the caption colour over twelve ticks.
    const int from = ColorToHls(0x800000).lightness;
    // The fade starts at the lightness of 0x800000, which is 60 from the table above, and reaches
    // the caption colour's lightness after 12 ticks.
    const int to = rain.CaptionColor().lightness;
    EXPECT_EQ(rain.FadingColor().lightness, from);
    for (int tick = 0; tick < 12; ++tick)
        rain.TickCaption();
    EXPECT_EQ(rain.FadingColor().lightness, to);
}
