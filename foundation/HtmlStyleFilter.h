#pragma once
// The style attributes of feed items, cut down to what shapes text. A feed's style could
// otherwise lift an element out of the flow and lay it over the whole preview (position,
// z-index, sizes), make it invisible, or load remote images; none of that is a reader's
// business.
#include <string>

namespace HTML {

// The declarations of a style attribute that are kept: properties of colour, font, text,
// alignment, lists, borders, margins and padding, with values made of words, colours, quoted
// font names and modest lengths (no negative ones, none relative to the window). Nothing of an
// item reaches beyond its own box: line heights only as factors that hold the font's letters,
// fonts within three times the text's size, thin padding and borders, and on an element within
// a line (`inlineElement`) padding and borders on its left and right only. Functions other than the
// colour forms (url, image-set, expression, calc, var, ...) drop the declaration, and so do
// escapes, comments, references and markup characters. Empty when nothing is kept.
std::string FilterStyle(const std::string& style, bool inlineElement = false);

// Whether the element (lower-case name) is laid out within a line of text: a, b, span, font...
bool IsInlineElement(const std::string& lowerName);

} // namespace HTML
