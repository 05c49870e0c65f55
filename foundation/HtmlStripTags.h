#pragma once
// Plain text of an HTML text in one pass, without building a tree: the feed parser renders
// every item description this way.
#include <cstddef>
#include <string>

namespace HTML {

// Comments and tags are skipped; the content of script and style elements is skipped up to
// their end tags; a line feed is written for every br, hr, tr, div and li start tag; text runs
// are copied; then entities are decoded. A text cut inside a tag or comment ends there.
std::string StripTags(const char* text, std::size_t length);
std::string StripTags(const std::string& text);
// The same in the text's own buffer, for a text that is not kept as it was.
void StripTagsInPlace(std::string& text);

} // namespace HTML
