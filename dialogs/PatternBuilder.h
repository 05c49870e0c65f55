#pragma once
// The search template editor's "Build": a search pattern made from a page and the place of one
// item's text in it. The item text runs from the place (tags at its start skipped) to the next
// tag; the pattern is the `depth` tags that stand before it joined by "{*}", the field
// "{title}", and the start of the tag that follows. Every scan is bounded by the page: a tag
// that never closes, a text with no tag after it or a place beyond the page gives no pattern
// (the empty text), and fewer tags than asked before the page's start give the ones there are.
#include <string>

constexpr int kMinPatternDepth = 1;
constexpr int kMaxPatternDepth = 6;

// The depth as used: 1 or less gives 1, 6 or more gives 6.
int ClampPatternDepth(int depth);

// The pattern in the syntax of template version 135 ("" when none can be built).
std::string BuildSearchPattern(const std::string& page, std::size_t start, int depth);

// A selection as the page view gives it: its first run of text, with blanks and tags before
// it skipped, trimmed; "" when it holds no text.
std::string FirstTextRun(const std::string& selection);

// Where a selected text stands in the page's source; npos when it is not there (or empty).
std::size_t FindSelectionInPage(const std::string& page, const std::string& text);

// A collected tag as it goes into the pattern: an "<a ...>" tag becomes "<a{*}>"; a "<td ...>"
// tag keeps only its class attribute ("<td{*}class=\"x\"{*}>"); a tag without attributes, or
// any other tag, stands as it is. A tag holding a brace (which would open a field) keeps only
// its name: "<name{*}>".
std::string PatternPieceOfTag(const std::string& tag);

// The same pattern in the older syntax (template version 100), where every piece stands in
// braces and text outside them is skipped: "A{*}B{title}C" gives "{A}{B}{%title}{C}".
std::string ToVersion100Pattern(const std::string& pattern135);

// The page view's Find: the first place of `what` in `text` at or after `from` (ASCII letters
// compared without case unless `matchCase`); npos when there is none, or `from` is beyond.
std::size_t FindTextFrom(const std::string& text, const std::string& what, std::size_t from,
                         bool matchCase);
