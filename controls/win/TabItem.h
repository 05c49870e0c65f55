#pragma once
// One tab of a tab strip: its rectangle, image, text, tool-tip text and the view window it
// stands for.
#include <windows.h>

#include <memory>
#include <string>

// Fields compared by CTabItem::MatchFields.
constexpr unsigned kTabMatchRect = 1;
constexpr unsigned kTabMatchText = 2;
constexpr unsigned kTabMatchImage = 4;
constexpr unsigned kTabMatchToolTip = 8;
constexpr unsigned kTabMatchData = 16;

class CTabItem {
public:
    static std::unique_ptr<CTabItem> New() { return std::make_unique<CTabItem>(); }

    RECT rect = {}; // strip coordinates, before scrolling
    int image = -1; // -1 for none
    std::string text;
    std::string toolTip;
    HWND view = nullptr; // the item data

    // Compares the fields chosen by `mask` (texts byte for byte) in the order rectangle,
    // image, text, tool tip, data; on a match copies this tab's fields into `query`.
    bool MatchFields(CTabItem& query, unsigned mask) const;
};
