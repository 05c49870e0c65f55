#pragma once
// The font colour swatches of the blog editor's colour menu: eight columns of eight, greys
// first, then seven hues from dark to light.
#include "foundation/Color.h"

#include <string>

constexpr int kColorSwatchCount = 64;

// The colour of swatch `index` (0 to 63); black for any other index.
ColorRef SwatchColor(int index);
// The swatch's colour as the editor puts it into the entry ("#rrggbb").
std::string SwatchColorText(int index);
