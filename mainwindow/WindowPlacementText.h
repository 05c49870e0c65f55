#pragma once
// The saved form of a window's placement ("placement" and "bloggerplacement" in the
// settings): the ten numbers of the platform's placement record as
// "flags show (minX,minY) (maxX,maxY) (left,top,right,bottom)". Portable; the Win32 side
// copies the record in and out (win/WindowPlacement.h).
#include <cstdint>
#include <string>

struct WindowPlacementValues {
    std::int32_t flags = 0;
    std::int32_t showCommand = 0;
    std::int32_t minX = 0, minY = 0;
    std::int32_t maxX = 0, maxY = 0;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

std::string WindowPlacementToString(const WindowPlacementValues& placement);
// Reads the ten numbers in order: each an optional "-" and decimal digits, followed by any
// blanks and punctuation below "0" (other than "-"). False, with the values untouched, for an
// empty text or one that does not hold ten numbers; numbers past 32 bits are clamped.
bool WindowPlacementFromString(const std::string& text, WindowPlacementValues& placement);

// The placement to save when the window closes: one closed while minimised (or hidden in the
// tray) comes back at the next start as it was before, maximised or normal, not minimised.
WindowPlacementValues PlacementForNextStart(const WindowPlacementValues& current);
