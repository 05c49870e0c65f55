#pragma once
// The About box's falling characters, as state without drawing: a grid of columns and rows,
// drops that grow down one column and then lose their tail from the top, and a caption
// revealed letter by letter. The window side measures the font, sets the grid up for the
// area, steps on its timers and draws what Cells() and the caption accessors say.
//
// Every index into a drop's characters is bounded (a drop grows to twice the row count while
// its buffer holds one row more than the grid), and an area smaller than one character has
// no drops at all.
#include "dialogs/HlsColor.h"

#include <cstdint>
#include <string>
#include <vector>

// A small seeded generator, so a run of the animation can be repeated.
class CRainRandom {
public:
    explicit CRainRandom(std::uint32_t seed = 1) : m_state(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t Next();
    // In [0, 1).
    float Fraction();

private:
    std::uint32_t m_state;
};

struct CRainDrop {
    int column = 0;
    int length = 0;
    int counter = -1; // -1: inactive
    int delay = 0;
    HlsColor head;
    HlsColor trail;
    bool finished = false;
    std::vector<char> chars; // rows + 1 entries; 0 is empty
};

// One character to draw: its grid cell, whether it is a drop's head, and its colour.
struct CRainCell {
    int column;
    int row;
    char ch;
    bool head;
    HlsColor color;
};

class CCharRain {
public:
    static constexpr int kDrops = 25;
    static constexpr int kMinDelay = 0;
    static constexpr int kMaxDelay = 10;
    static constexpr float kThreshold = 0.75f;
    static constexpr int kFadeTicks = 12;
    static const char kCharacters[]; // the characters a drop is made of

    explicit CCharRain(std::uint32_t seed = 1);

    // A fresh grid; fewer than one column or row gives no drops.
    void Setup(int columns, int rows, int drops = kDrops, int allowed = kDrops,
               int minDelay = kMinDelay, int maxDelay = kMaxDelay);

    // One tick of the fast timer: every drop steps; finished drops start again.
    void Step();
    // One tick of the slow timer: the caption's next letter fades in.
    void TickCaption();

    // What to draw now: heads first, then the trails, each inside the grid.
    std::vector<CRainCell> Cells() const;

    void SetCaption(const std::string& caption) { m_caption = caption; }
    const std::string& GetCaption() const { return m_caption; }
    // The caption letters drawn in the caption colour.
    std::string RevealedCaption() const;
    // The letter fading in after them, 0 when there is none.
    char FadingLetter() const;
    // Its colour: the fade-from colour with its lightness moved towards the caption's.
    HlsColor FadingColor() const;
    int GetRevealed() const { return m_revealed; }
    int GetFade() const { return m_fade; }

    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    const std::vector<CRainDrop>& Drops() const { return m_drops; }
    int ActiveCount() const;

    // The character at a drop's index, 0 (empty) outside its buffer.
    static char CharAt(const CRainDrop& drop, int index);

    HlsColor TrailColor() const { return m_trail; }
    HlsColor HeadColor() const { return m_head; }
    HlsColor CaptionColor() const { return m_captionColor; }

private:
    void CreateDrop(CRainDrop& drop);
    void StepDrop(CRainDrop& drop);
    char RandomChar();
    static void Put(CRainDrop& drop, int index, char ch);

    CRainRandom m_random;
    int m_columns = 0;
    int m_rows = 0;
    int m_allowed = 0;
    int m_minDelay = kMinDelay;
    int m_maxDelay = kMaxDelay;
    std::vector<CRainDrop> m_drops;
    HlsColor m_trail;
    HlsColor m_head;
    HlsColor m_captionColor;
    HlsColor m_fadeFrom;
    std::string m_caption;
    int m_revealed = 0;
    int m_fade = 0;
};
