#pragma once
// What the writers of a parsed tree put into a page. Feed items are written into the preview
// and the newspaper, so the writers keep to a list of elements and attributes that carry
// text, links, images and tables; everything else is left out.
#include "foundation/HtmlTag.h"

#include <string>

namespace HTML {

enum class ElementPolicy {
    Write,  // the element is written with its tags
    Unwrap, // its tags are left out, its content is written
    Drop    // the element and its content are left out
};

// Elements that load or run other documents or code (frames, objects, applets, embeds, links,
// bases, scripts, styles, forms' controls, SVG and MathML, media) are dropped with their
// content; elements outside the list are unwrapped.
ElementPolicy PolicyOf(const Tag& tag);

// True when a writer puts the attribute out on that element: a name on the list (addresses
// only where they belong: href on a, src and srcset on img, cite on quotes and edits) whose
// value passes AttributeIsSafe.
bool IsWrittenAttribute(const Tag& tag, const Attribute& attribute);

// Elements whose content is fallback markup for what they load (frames, objects, applets,
// media) or markup of another language (SVG, MathML, templates, data islands). The parser
// reads past them and their content up to their end tag; one written as "<iframe .../>" or
// without an end tag holds nothing, so it cannot swallow the markup after it.
bool HoldsFallbackContent(const std::string& lowerName);

// Elements without content or end tag that are not in the table of known tags ("base",
// "param", "col", ...), so that their start tag does not take the markup after it as content.
bool IsVoidName(const char* name, std::size_t length);

// An HTML fragment (an item's content) parsed and written back through the filter, its
// addresses resolved against `base` when that is not empty.
std::string FilterHtml(const std::string& html, const std::string& base);

} // namespace HTML
