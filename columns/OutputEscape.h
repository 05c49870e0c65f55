#pragma once
// Field values written into an output template's HTML. A value is escaped for the place the
// output has reached: inside a tag's quoted attribute value, after an unquoted "name=" (the
// value is then quoted), or in text. Addresses that would run script are left out.
#include "foundation/MarkupEscape.h"

#include <string>

enum class OutputValueKind {
    Text,    // plain text: escaped everywhere
    Address, // an address: script schemes dropped, escaped everywhere
    Html,    // markup: written as it is in text, escaped inside a tag
};

void AppendOutputValue(std::string& out, const std::string& value, OutputValueKind kind);
