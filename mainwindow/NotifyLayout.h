#pragma once
// Geometry of the new-items window as pure functions: which entries show, where each column
// line and item title goes, and the window's size. The text sizes come from the caller (the
// window measures in its fonts; tests give their own), so the rules are tested without fonts.
#include "framework/SplitterGeometry.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct NotifyTextSize {
    int cx = 0;
    int cy = 0;
};

// What one entry shows: its column line and the titles of its listed items.
struct NotifyEntryText {
    std::string line;
    std::vector<std::string> titles;
    bool more = false;
};

// Where one shown entry went, relative to the text origin.
struct NotifyEntryPlace {
    CPaneRect line;
    std::vector<CPaneRect> items;
    // The "..." line under the titles (empty when none).
    CPaneRect more;
};

struct NotifyLayout {
    std::size_t firstShown = 0; // index of the first entry shown
    std::vector<NotifyEntryPlace> places;
    int width = 0; // the window's size; 0 when nothing was placed
    int height = 0;
    bool IsEmpty() const { return width == 0 || height == 0; }
};

struct NotifyMetrics {
    static constexpr std::size_t kShownEntries = 5;
    static constexpr int kMaxLineWidth = 450;
    static constexpr int kMargin = 15;
    static constexpr int kLineGap = 5;
    static constexpr int kTitleIndent = 15;
    static constexpr int kTitleExtra = 2;
    static constexpr int kMinHeight = 60;
    static constexpr int kIconGap = 5;
};

// bold: the column lines' font; otherwise the item titles' font.
using NotifyMeasure = std::function<NotifyTextSize(const std::string& text, bool bold)>;

// The last five entries: each column line (bold), then with `titles` each item title 15 pixels
// in and 2 pixels taller than measured and a line for "..." when there are more; 5 pixels
// after each line and each entry. Widths count at most 450 pixels. The window adds a margin
// of 15 on every side, is at least 60 high, and with an icon is wider by the icon and 5 and at
// least as high as the icon.
NotifyLayout LayoutNotifyEntries(const std::vector<NotifyEntryText>& entries, bool titles,
                                 const NotifyMeasure& measure, int iconWidth, int iconHeight);

// The text origin in the window: (15, 15), or right of the icon.
inline int NotifyTextLeft(int iconWidth) {
    return iconWidth > 0 ? iconWidth + 20 : NotifyMetrics::kMargin;
}

// What a point (relative to the text origin) hits: the shown entry's index in `entries`, and
// the item's index in its titles or -1 for the column line. False when it hits neither.
bool HitTestNotify(const NotifyLayout& layout, bool titles, int x, int y, std::size_t& entry,
                   int& item);

// The column line of an entry from its format text (one "%s" for the title, one "%d" for the
// count, in either order); the title is put in as it is, never read as a format.
std::string FormatNotifyLine(const std::string& format, const std::string& title, int count);
