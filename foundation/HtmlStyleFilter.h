#pragma once
// The style attributes of feed items, cut down to what shapes text. A feed's style could
// otherwise lift an element out of the flow and lay it over the whole preview (position,
// z-index, sizes), make it invisible, or load remote images; none of that is a reader's
// business.
#include <string>

namespace HTML {

// The declarations of a style attribute that are kept: properties of colour, font, text,
// alignment, lists, borders, margins and padding, with values made of words, colours, quoted
// font names and modest lengths (no negative ones, none relative to the window). Functions
// other than the colour forms (url, image-set, expression, calc, var, ...) drop the
// declaration, and so do escapes, comments, references and markup characters. Empty when
// nothing is kept.
std::string FilterStyle(const std::string& style);

} // namespace HTML
