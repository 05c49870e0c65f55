#pragma once
// The names the source view's HTML colouring knows: the HTML 4 tag and attribute names, the
// input types and "public", "!doctype" and "xml", lower case, separated by blanks.
extern const char kHtmlKeywords[];
