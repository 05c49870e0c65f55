#pragma once
// Anchored resizing: each control keeps its distances to the parent's edges it is anchored
// to. Anchored left and right it stretches, right only it moves with the right edge, neither
// it keeps its centre at the same fraction; the same holds vertically. The geometry is a pure
// function; the layout object only records the first rectangles and applies the new ones.
#include <windows.h>

#include <vector>

enum Anchor : unsigned {
    AnchorLeft = 1,
    AnchorTop = 2,
    AnchorRight = 4,
    AnchorBottom = 8,
    AnchorTopLeft = AnchorLeft | AnchorTop,
    AnchorAll = AnchorLeft | AnchorTop | AnchorRight | AnchorBottom,
};

// The rectangle of a control laid out for a client of `client` size, from its rectangle in a
// client of `initialClient` size.
RECT AnchorRect(const RECT& initial, SIZE initialClient, SIZE client, unsigned anchors);

class CAnchorLayout {
public:
    // Records the parent's client size now; it also becomes the smallest size the parent may
    // be resized to (see OnGetMinMaxInfo).
    void Init(HWND parent);
    // Records the control's present rectangle. Call after Init.
    bool Add(int id, unsigned anchors);
    // Moves every control for the parent's present client size.
    void Apply() const;
    // Keeps the window from becoming smaller than it was at Init.
    void OnGetMinMaxInfo(MINMAXINFO* info) const;

private:
    struct Item {
        int id;
        unsigned anchors;
        RECT initial;
    };
    HWND m_parent = nullptr;
    SIZE m_initialClient = {0, 0};
    SIZE m_minWindow = {0, 0};
    std::vector<Item> m_items;
};
