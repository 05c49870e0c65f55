#pragma once
// The parts of the column-file element that every feed column kind shares: the new-item
// actions line, the archive line, and their readers, plus the small value readers of the
// column files.
#include "columns/SettingsXml.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CColumn;
class CFeedColumn;
class CFilterRule;
namespace XML {
class Node;
}

// What the feed column kinds write after their own lines, in this order: the schedule lines,
// the actions and archive lines, the filters and the view mode.
void AppendFeedColumnTailXml(const CFeedColumn& column, std::string& out, int indent);
// "<actions autosave='..' file='..' callprogramm='..' path='..' email='..' address='..'
// includebody='..' />", written only when one of the actions is on.
void AppendFeedActionsXml(const CFeedColumn& column, std::string& out, int indent);
// "<archive enable='true' type='records|days' depth='..' />", written only when enabled.
void AppendArchiveXml(const CFeedColumn& column, std::string& out, int indent);

// The leading decimal integer of a text (blanks and a sign allowed), clamped to 32 bits; 0
// when there is none.
std::int32_t ParseXmlInt(const std::string& text);
// A free text as stored: percent-decoded.
std::string ReadStoredText(const XML::Node& node);
// A title as stored: percent-decoded, then character entities decoded.
std::string ReadStoredTitle(const XML::Node& node);

// The readers of the shared parts; each reads one element into the column.
void ReadFeedActionsXml(const XML::Node& actions, CFeedColumn& column);
void ReadArchiveXml(const XML::Node& archive, CFeedColumn& column);
// "output": the prologue, pattern and epilogue texts; false when the pattern holds more
// tokens than a tree file reads back.
bool ReadFeedOutputXml(const XML::Node& output, CFeedColumn& column);
// One schedule child ("period", "sound", "updateonstart", "popup", "lastupdate",
// "lastchange"); false when the element is none of them.
bool ReadScheduleXml(const XML::Node& child, CColumn& column);
// Append the rules of a "filters" element; false when the list would hold more than
// kMaxFilterRules. The web form is the same element with web rules.
bool ReadRssFiltersXml(const XML::Node& filters, CFeedColumn& column);
bool ReadWebFiltersXml(const XML::Node& filters, std::vector<CFilterRule>& rules);

// Sets the values a feed column element gives when it leaves the element out, so the form
// reads back what the writers left out: period 0, archive off (days, 10), view mode 2.
void ResetFeedColumnXmlDefaults(CFeedColumn& column);
// One child of a feed column element shared by the kinds (schedule, "actions", "archive",
// "filters", "output", "maxoccure", "viewmode"): Handled, NotMine for other names, or
// TooMany when the rules would pass the limit, PatternTooLong when the output pattern would.
enum class XmlChildResult { Handled, NotMine, TooMany, PatternTooLong };
XmlChildResult ReadFeedColumnChild(const XML::Node& child, CFeedColumn& column);
// For TooMany and PatternTooLong: true, with what the reader tells the user in `error`.
bool IsXmlChildRefused(XmlChildResult result, std::string& error);
// One of a kind's own children of its column element: a stored text the column takes.
struct OwnXmlText {
    const char* name;
    std::function<void(const std::string& text)> set;
};
// A feed column element into the column: the defaults for what the element leaves out, then
// its children in order: "title", the kind's own texts and the shared children. False, with
// the error set, when a shared child is refused.
bool ReadFeedColumnElement(const XML::Node& element, CFeedColumn& column,
                           const std::vector<OwnXmlText>& own, std::string& error);
