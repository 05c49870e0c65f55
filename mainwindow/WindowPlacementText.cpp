/*
 * Writes the ten placement numbers as one line of text, reads them back, and picks the show state
 * a window reopens with. ReadNumber consumes one number and the separators after it, so
 * WindowPlacementFromString just calls it ten times in field order.
 */
#include "mainwindow/WindowPlacementText.h"

#include <cstdio>
#include <limits>

namespace {

// The platform's values, which this file may not take from its headers.
constexpr std::int32_t kShowNormal = 1;
constexpr std::int32_t kShowMaximized = 3;
constexpr std::int32_t kRestoreToMaximized = 2; // a placement flag

bool ReadNumber(const std::string& text, std::size_t& pos, std::int32_t& value) {
    bool negative = false;
    if (pos < text.size() && text[pos] == '-') {
        negative = true;
        ++pos;
    }
    std::int64_t magnitude = 0;
    const std::size_t digitsStart = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // Digits stop adding once the magnitude passes the 32-bit maximum, so it cannot overflow
        // 64 bits: "99999999999" stops at 9999999999 and is clamped to 2147483647.
        if (magnitude <= std::numeric_limits<std::int32_t>::max())
            magnitude = magnitude * 10 + (text[pos] - '0');
        ++pos;
    }
    // A lone "-" with no digit after it fails.
    if (pos == digitsStart)
        return false;
    std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<std::int32_t>::max())
        signedValue = std::numeric_limits<std::int32_t>::max();
    if (signedValue < std::numeric_limits<std::int32_t>::min())
        signedValue = std::numeric_limits<std::int32_t>::min();
    value = static_cast<std::int32_t>(signedValue);
    // Blanks and punctuation between the numbers: everything below "0" but the minus sign.
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) < '0' && text[pos] != '-')
        ++pos;
    return true;
}

} // namespace

std::string WindowPlacementToString(const WindowPlacementValues& p) {
    // Ten values of at most eleven characters each, plus the separators, fit in 160 bytes; a
    // result reads like "2 1 (-1,-1) (-1,-1) (10,20,810,620)", which the reader takes apart again.
    char text[160];
    std::snprintf(text, sizeof text, "%ld %ld (%ld,%ld) (%ld,%ld) (%ld,%ld,%ld,%ld)",
                  static_cast<long>(p.flags), static_cast<long>(p.showCommand),
                  static_cast<long>(p.minX), static_cast<long>(p.minY), static_cast<long>(p.maxX),
                  static_cast<long>(p.maxY), static_cast<long>(p.left), static_cast<long>(p.top),
                  static_cast<long>(p.right), static_cast<long>(p.bottom));
    return text;
}

bool WindowPlacementFromString(const std::string& text, WindowPlacementValues& placement) {
    WindowPlacementValues read;
    std::int32_t* const fields[] = {&read.flags, &read.showCommand, &read.minX, &read.minY,
                                    &read.maxX,  &read.maxY,        &read.left, &read.top,
                                    &read.right, &read.bottom};
    std::size_t pos = 0;
    for (std::int32_t* field : fields) {
        if (!ReadNumber(text, pos, *field))
            return false;
    }
    // Any text after the tenth number is ignored.
    placement = read;
    return true;
}

WindowPlacementValues PlacementForNextStart(const WindowPlacementValues& current) {
    WindowPlacementValues next = current;
    // Only the normal and maximised states are kept; any other value, such as 0, becomes maximised
    // when the flags hold kRestoreToMaximized and normal otherwise.
    if (next.showCommand != kShowNormal && next.showCommand != kShowMaximized)
        next.showCommand = (next.flags & kRestoreToMaximized) ? kShowMaximized : kShowNormal;
    return next;
}
