/*
 * Lays out the new-items window from text sizes the caller measures, maps a point back to what it
 * hits, and builds each entry's column line from a format. HitTestNotify reads the rectangles
 * LayoutNotifyEntries stored, so it needs the layout made with the same `titles` value. The entry
 * indexes it returns count from firstShown into the caller's list.
 */
#include "mainwindow/NotifyLayout.h"

#include <algorithm>

namespace {

// Caps a measured width for both the placed rectangle and the window width: a 600-pixel title gets
// 450.
int Counted(int width) {
    return std::min(width, NotifyMetrics::kMaxLineWidth);
}

// Half-open, so the shared edge of two stacked rectangles belongs to the lower one only.
bool Contains(const CPaneRect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

} // namespace

NotifyLayout LayoutNotifyEntries(const std::vector<NotifyEntryText>& entries, bool titles,
                                 const NotifyMeasure& measure, int iconWidth, int iconHeight) {
    NotifyLayout layout;
    // Only the last kShownEntries are placed: with 8 entries firstShown is 3, and entries 3 to 7
    // show.
    layout.firstShown = entries.size() > NotifyMetrics::kShownEntries
                            ? entries.size() - NotifyMetrics::kShownEntries
                            : 0;
    int y = 0;
    int width = 0;
    for (std::size_t i = layout.firstShown; i < entries.size(); ++i) {
        const NotifyEntryText& entry = entries[i];
        NotifyEntryPlace place;
        const NotifyTextSize line = measure(entry.line, true);
        place.line = {0, y, Counted(line.cx), y + line.cy};
        y += line.cy + NotifyMetrics::kLineGap;
        width = std::max(width, Counted(line.cx));
        if (titles) {
            int lastHeight = line.cy;
            for (const std::string& title : entry.titles) {
                const NotifyTextSize size = measure(title, false);
                const int height = size.cy + NotifyMetrics::kTitleExtra;
                place.items.push_back({NotifyMetrics::kTitleIndent, y,
                                       NotifyMetrics::kTitleIndent + Counted(size.cx), y + height});
                y += height;
                lastHeight = height;
                width = std::max(width, NotifyMetrics::kTitleIndent + Counted(size.cx));
            }
            // The "..." line takes the last title's height, or the column line's when no title is
            // listed.
            if (entry.more) {
                place.more = {NotifyMetrics::kTitleIndent, y,
                              NotifyMetrics::kTitleIndent + measure("...", false).cx,
                              y + lastHeight};
                y += lastHeight;
            }
        }
        y += NotifyMetrics::kLineGap;
        layout.places.push_back(place);
    }
    // When nothing is placed, width and height stay 0, which IsEmpty reports.
    if (layout.places.empty() || width <= 0)
        return layout;
    layout.width = width + 2 * NotifyMetrics::kMargin;
    // One entry with a 200x16 line and no titles ends at y 26 (16 + 5 + 5), so the window is 230
    // by 60, since 26 + 30 is below the minimum.
    layout.height = std::max(y + 2 * NotifyMetrics::kMargin, NotifyMetrics::kMinHeight);
    if (iconWidth > 0) {
        layout.width += iconWidth + NotifyMetrics::kIconGap;
        layout.height = std::max(layout.height, iconHeight);
    }
    return layout;
}

bool HitTestNotify(const NotifyLayout& layout, bool titles, int x, int y, std::size_t& entry,
                   int& item) {
    for (std::size_t i = 0; i < layout.places.size(); ++i) {
        const NotifyEntryPlace& place = layout.places[i];
        // The column line is tested before the titles. The "..." rectangle is never tested, so a
        // point on it gives false.
        if (Contains(place.line, x, y)) {
            entry = layout.firstShown + i;
            item = -1;
            return true;
        }
        if (!titles)
            continue;
        for (std::size_t k = 0; k < place.items.size(); ++k) {
            if (Contains(place.items[k], x, y)) {
                entry = layout.firstShown + i;
                item = static_cast<int>(k);
                return true;
            }
        }
    }
    return false;
}

std::string FormatNotifyLine(const std::string& format, const std::string& title, int count) {
    std::string out;
    bool titleDone = false;
    bool countDone = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // Only the first "%s" and the first "%d" are replaced; a later one, or a "%" at the end,
        // is copied as it is. "%d new in %s" with "News" and 3 gives "3 new in News". The inserted
        // title is never scanned again.
        if (format[i] == '%' && i + 1 < format.size()) {
            const char kind = format[i + 1];
            if (kind == 's' && !titleDone) {
                out += title;
                titleDone = true;
                ++i;
                continue;
            }
            if (kind == 'd' && !countDone) {
                out += std::to_string(count);
                countDone = true;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}
