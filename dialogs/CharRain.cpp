/*
 * Runs a falling-characters animation and a caption that reveals itself letter by letter. Setup
 * sizes the grid and creates the drops. Step advances every drop once per tick and keeps the
 * number of active drops at the allowed count. Cells lists what to draw. A drop with counter -1 is
 * at rest and is skipped everywhere. The caption side is driven by TickCaption and read through
 * RevealedCaption, FadingLetter and FadingColor. Both sides draw from the single CRainRandom, so a
 * given seed gives the same sequence.
 */
#include "dialogs/CharRain.h"

#include <algorithm>

const char CCharRain::kCharacters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-@@@@@@@@@@@@@/////////////////#*&?!<<<<<<<>>>>>>>>>";
// The table holds 89 characters; the modulus is its length, so no draw lands on its end.
constexpr std::uint32_t kCharacterCount = sizeof(CCharRain::kCharacters) - 1;

std::uint32_t CRainRandom::Next() {
    // xorshift32
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

float CRainRandom::Fraction() {
    // The top 24 bits over 2^24 give a fraction in [0, 1).
    return static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24);
}

CCharRain::CCharRain(std::uint32_t seed)
    : m_random(seed), m_trail(ColorToHls(0x800000)), m_head(ColorToHls(0xDD8080)),
      m_captionColor(ColorToHls(0xFA1D1C)), m_fadeFrom(ColorToHls(0x800000)) {}

// An empty grid or no drops leaves no drops and nothing allowed. Otherwise only the first
// `allowed` drops start; with drops = 10 and allowed = 4, drops 4 to 9 rest at -1.
void CCharRain::Setup(int columns, int rows, int drops, int allowed, int minDelay, int maxDelay) {
    m_drops.clear();
    m_columns = std::max(columns, 0);
    m_rows = std::max(rows, 0);
    m_minDelay = std::max(minDelay, 0);
    m_maxDelay = std::max(maxDelay, m_minDelay);
    if (m_columns == 0 || m_rows == 0 || drops <= 0) {
        m_allowed = 0;
        return;
    }
    m_allowed = std::clamp(allowed, 0, drops);
    m_drops.resize(static_cast<size_t>(drops));
    for (size_t i = 0; i < m_drops.size(); ++i) {
        CreateDrop(m_drops[i]);
        if (static_cast<int>(i) >= m_allowed)
            m_drops[i].counter = -1;
    }
}

char CCharRain::RandomChar() {
    return kCharacters[m_random.Next() % kCharacterCount];
}

void CCharRain::CreateDrop(CRainDrop& drop) {
    drop.column = static_cast<int>(m_random.Next() % static_cast<std::uint32_t>(m_columns));
    const int span = m_maxDelay - m_minDelay;
    // The delay falls in [min, max), or is exactly min when the two are equal. With min 2 and max
    // 5 it is 2, 3 or 4.
    drop.delay = m_minDelay + (span > 0 ? static_cast<int>(m_random.Next() % span) : 0);
    drop.counter = drop.delay;
    if (m_random.Fraction() > kThreshold) {
        // Drops over the threshold get lightness scale × half the base, with scale in [1, 2). That
        // is between half and the full base, clamped to 20–230; base 120 with scale 1.5 gives 90.
        const float scale = m_random.Fraction() + 1.0f;
        drop.trail = m_trail;
        drop.head = m_head;
        drop.trail.lightness =
            std::clamp(static_cast<int>(scale * (m_trail.lightness / 2)), 20, 230);
        drop.head.lightness = std::clamp(static_cast<int>(scale * (m_head.lightness / 2)), 20, 230);
    } else {
        drop.trail = m_trail;
        drop.head = m_head;
    }
    // rows + 1 slots, with 0 meaning an empty cell. Index 0 is written but never drawn, because
    // trail index i maps to row i - 1.
    drop.chars.assign(static_cast<size_t>(m_rows) + 1, 0);
    drop.length = 0;
    drop.finished = false;
}

char CCharRain::CharAt(const CRainDrop& drop, int index) {
    if (index < 0 || static_cast<size_t>(index) >= drop.chars.size())
        return 0;
    return drop.chars[static_cast<size_t>(index)];
}

void CCharRain::Put(CRainDrop& drop, int index, char ch) {
    if (index >= 0 && static_cast<size_t>(index) < drop.chars.size())
        drop.chars[static_cast<size_t>(index)] = ch;
}

void CCharRain::StepDrop(CRainDrop& drop) {
    if (drop.counter < 0)
        return;
    const bool growing = drop.length < m_rows;
    if (drop.counter > 0) {
        // Between steps the head character is rewritten on odd counts, which makes it flicker
        // while the drop grows.
        if (growing && drop.counter % 2 == 1)
            Put(drop, drop.length, RandomChar());
        --drop.counter;
        return;
    }
    drop.counter = drop.delay;
    if (growing) {
        // Now and then an earlier character is blanked, leaving a gap in the trail.
        if (drop.length > 0 && m_random.Fraction() > kThreshold)
            Put(drop, static_cast<int>(m_random.Next() % static_cast<std::uint32_t>(drop.length)),
                0);
        Put(drop, drop.length, RandomChar());
        ++drop.length;
        Put(drop, drop.length, RandomChar());
    } else if (drop.length >= 2 * m_rows) {
        drop.finished = true;
    } else {
        // Once full, each step erases one more cell from the top. With 3 rows the length goes 3 →
        // 4 → 5 → 6 and blanks indices 1, 2, 3, and the next step finishes the drop.
        ++drop.length;
        Put(drop, drop.length - m_rows, 0);
    }
}

int CCharRain::ActiveCount() const {
    return static_cast<int>(std::count_if(m_drops.begin(), m_drops.end(),
                                          [](const CRainDrop& d) { return d.counter >= 0; }));
}

void CCharRain::Step() {
    // Positive: drops that may still start; negative: drops to put to rest.
    int room = m_allowed - ActiveCount();
    for (CRainDrop& drop : m_drops) {
        StepDrop(drop);
        if (drop.finished) {
            CreateDrop(drop);
            if (room < 0) {
                drop.counter = -1;
                ++room;
            }
        } else if (drop.counter < 0 && room > 0) {
            drop.counter = drop.delay;
            --room;
        }
    }
}

void CCharRain::TickCaption() {
    // m_fade counts ticks. Only after kFadeTicks + 1 ticks does one more letter count as revealed.
    if (++m_fade <= kFadeTicks)
        return;
    m_fade = 0;
    // The counter runs to twice the caption length before wrapping to 0. A 5-letter caption goes 0
    // to 10, so it stays complete for as many steps as it took to appear.
    if (++m_revealed > 2 * static_cast<int>(m_caption.size()))
        m_revealed = 0;
}

std::string CCharRain::RevealedCaption() const {
    const size_t n = std::min(static_cast<size_t>(std::max(m_revealed, 0)), m_caption.size());
    return m_caption.substr(0, n);
}

char CCharRain::FadingLetter() const {
    // The fading letter is the next one after the revealed part, shown only while at least one
    // letter is revealed and the caption is not complete.
    if (m_revealed < 1 || static_cast<size_t>(m_revealed) >= m_caption.size())
        return 0;
    return m_caption[static_cast<size_t>(m_revealed)];
}

HlsColor CCharRain::FadingColor() const {
    HlsColor color = m_fadeFrom;
    // Linear blend over kFadeTicks: from 60 to 120 in 10 ticks, tick 5 gives 90.
    color.lightness += (m_captionColor.lightness - m_fadeFrom.lightness) *
                       std::min(m_fade, kFadeTicks) / kFadeTicks;
    return color;
}

std::vector<CRainCell> CCharRain::Cells() const {
    std::vector<CRainCell> cells;
    for (const CRainDrop& drop : m_drops) {
        if (drop.counter < 0)
            continue;
        // Heads are listed first and only while the drop is still growing, one row below its
        // trail.
        const char head = CharAt(drop, drop.length);
        if (head != 0 && drop.length < m_rows)
            cells.push_back({drop.column, drop.length, head, true, drop.head});
    }
    for (const CRainDrop& drop : m_drops) {
        if (drop.counter < 0)
            continue;
        for (int i = std::min(drop.length, m_rows); i >= 1; --i) {
            const char ch = CharAt(drop, i);
            if (ch != 0)
                cells.push_back({drop.column, i - 1, ch, false, drop.trail});
        }
    }
    return cells;
}
