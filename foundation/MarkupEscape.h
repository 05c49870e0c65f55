#pragma once
// The one escaper of text written into XML and HTML. Which of the five markup characters
// become entities is the writer's choice, since the readers of stored files, peers and pages
// written before depend on the exact bytes: an XML-RPC peer gets quotes as they are, a stored
// attribute keeps its ">", an HTML attribute value keeps the entities already in it.
#include <string>

enum MarkupEscapeFlags : unsigned {
    ESCAPE_AMP = 1,   // "&" as "&amp;"
    ESCAPE_LT = 2,    // "<" as "&lt;"
    ESCAPE_GT = 4,    // ">" as "&gt;"
    ESCAPE_QUOT = 8,  // '"' as "&quot;"
    ESCAPE_APOS = 16, // "'" as "&#39;"
};

std::string EscapeMarkup(const std::string& text, unsigned flags);

// Text for an HTML page, in text or in a quoted attribute value: every one of the five.
std::string EscapeHtmlText(const std::string& text);
