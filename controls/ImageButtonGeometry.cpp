/*
 * Cuts a horizontal bitmap strip into equal state frames, splits one frame and the button into
 * matching nine-grid pieces so the corners keep their size when stretched, and picks the state
 * frame to draw; every function is pure.
 */
#include "controls/ImageButtonGeometry.h"

CPaneRect StripFrame(int stripWidth, int height, int frames, int index) {
    if (frames <= 0)
        return {};
    int w = stripWidth / frames;
    return {index * w, 0, index * w + w, height};
}

bool StripHasImage(int frames, ButtonImage image) {
    return static_cast<int>(image) < frames;
}

NineGridMargins DefaultMargins(int frameWidth, int frameHeight) {
    return {frameWidth / 4, frameHeight / 4, frameWidth / 4, frameHeight / 4};
}

// Lowercase w, h are the frame's size and W, H the button's; corner pieces keep their margin size
// on both sides. Example: a 40×20 frame, margins 10/5/10/5 and a 100×30 button map the top-right
// piece {30,0,40,5} to {90,0,100,5}.
std::array<NineGridPiece, 9> NineGridPieces(int w, int h, int W, int H, const NineGridMargins& m) {
    const int l = m.left, t = m.top, r = m.right, b = m.bottom;
    return {{
        {{0, 0, l, t}, {0, 0, l, t}},                 // top-left
        {{0, h - b, l, h}, {0, H - b, l, H}},         // bottom-left
        {{w - r, 0, w, t}, {W - r, 0, W, t}},         // top-right
        {{w - r, h - b, w, h}, {W - r, H - b, W, H}}, // bottom-right
        {{l, t, w - r, h - b}, {l, t, W - r, H - b}}, // middle
        {{l, 0, w - r, t}, {l, 0, W - r, t}},         // top edge
        {{l, h - b, w - r, h}, {l, H - b, W - r, H}}, // bottom edge
        {{0, t, l, h - b}, {0, t, l, H - b}},         // left edge
        {{w - r, t, w, h - b}, {W - r, t, W, H - b}}, // right edge
    }};
}

// Pressed or toggled down wins even over disabled, and hot beats focused when both apply.
ButtonImage ChooseButtonImage(const ButtonState& s, bool haveHot, bool haveFocused) {
    if (s.pressed || s.toggledDown)
        return ButtonImage::Pressed;
    if (s.disabled)
        return ButtonImage::Disabled;
    if (s.hovered && haveHot)
        return ButtonImage::Hot;
    if (s.focused && haveFocused)
        return ButtonImage::Focused;
    return ButtonImage::Normal;
}
