#pragma once
// How an image button cuts its bitmap strip into state frames, stretches one frame to the
// button with fixed corners (a nine-grid) and picks the frame for a state. Pure functions.
#include "framework/SplitterGeometry.h"

#include <array>

// The state images of a strip, in the order of their frames.
enum class ButtonImage { Normal = 0, Pressed = 1, Disabled = 2, Focused = 3, Hot = 4 };

// Frame `index` of a strip `stripWidth` × `height` cut into `frames` equal frames.
CPaneRect StripFrame(int stripWidth, int height, int frames, int index);
// Which images a strip of `frames` frames holds.
bool StripHasImage(int frames, ButtonImage image);

struct NineGridMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
// A quarter of the frame on each side.
NineGridMargins DefaultMargins(int frameWidth, int frameHeight);

// One piece of the stretch: from `source` (frame coordinates) to `target` (button
// coordinates). Corners are copied 1:1, edges stretched along one axis, the middle both ways.
struct NineGridPiece {
    CPaneRect source;
    CPaneRect target;
};
// Corners (top-left, bottom-left, top-right, bottom-right), middle, top, bottom, left, right.
std::array<NineGridPiece, 9> NineGridPieces(int frameWidth, int frameHeight, int width, int height,
                                            const NineGridMargins& margins);

struct ButtonState {
    bool pressed = false;     // being pressed (the item is selected)
    bool toggledDown = false; // a toggle button in its down state
    bool disabled = false;
    bool hovered = false;
    bool focused = false;
};
// The image to draw; images the strip lacks fall back (no hot image: the focused or normal
// one; no focused image: the normal one).
ButtonImage ChooseButtonImage(const ButtonState& state, bool haveHot, bool haveFocused);
