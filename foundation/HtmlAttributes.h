#pragma once
// Splitting the attribute text of a tag, and the filter that keeps script out of the attributes
// of parsed trees (their HTML goes into the item preview).
#include "foundation/HtmlTag.h"

#include <cstddef>
#include <string>
#include <vector>

namespace HTML {

// Splits an attribute text ("href=x title='y' checked") into name/value pairs appended to the
// list. Names are lower-cased; values keep their text without the quotes. A name without "="
// gets an empty value. Unless keepAll is set, AttributeIsSafe (for attributes of the given
// element) decides which pairs are kept.
void ParseAttributeString(const char* text, std::size_t length, std::vector<Attribute>& list,
                          bool keepAll, TagType element = TagUnknown);
void ParseAttributeString(const std::string& text, std::vector<Attribute>& list, bool keepAll,
                          TagType element = TagUnknown);

// False for an attribute that may run script or has no place in a reader's page: "class" and
// "target", "srcdoc", every event handler ("on..."), an address-valued attribute whose address
// is unsafe (IsUnsafeAddress; images of an img may be data:image/ addresses), a srcset with an
// unsafe candidate, a style that can run script (expression(), behavior, bindings, imports),
// and a name a browser would not read back as one name.
bool AttributeIsSafe(const Attribute& attribute, TagType element);

// Names that can be written back as they are: a letter, then letters, digits, "-", "_", ":"
// and ".".
bool IsPlainMarkupName(const std::string& name);
// True when the address would run script when followed: its scheme is javascript:,
// vbscript: or the like once character references are decoded, invisible characters of every
// kind (blanks, controls, non-ASCII and zero-width spaces, in UTF-8 or the code page) are
// taken out wherever they stand, and fullwidth letters are read as ASCII.
bool IsScriptAddress(const std::string& value);
// IsScriptAddress, and every data: address too, except a data:image/ address when an image
// is what is loaded (`image`).
bool IsUnsafeAddress(const std::string& value, bool image);
// True when any candidate address of a srcset list is unsafe as an image address.
bool IsUnsafeSrcset(const std::string& value);
// True when the attribute's value is taken as an address.
bool IsAddressAttribute(const std::string& name);
// True when the inline style can run script.
bool IsScriptStyle(const std::string& value);

} // namespace HTML
