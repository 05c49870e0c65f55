#pragma once
// What the three source plug-in libraries share on the portable side: the copy rule of their
// buffer exports, the RSS text's outline and escape, and the settings text (a root element with
// one child per setting).
#include <string>
#include <utility>
#include <vector>

namespace PluginFrame {

// Results of the buffer exports.
constexpr int kUpdateOk = 0;
constexpr int kUpdateFailed = -1;
constexpr int kUpdateBufferTooSmall = -2;
constexpr int kOptionsCopied = 1;
constexpr int kOptionsTooSmall = -1;

// Copies a text into a caller's buffer of `size` characters plus the terminator: a null
// buffer gives the text's length, a buffer too small gives `tooSmall` and is left as it was,
// otherwise the text and its zero are copied and the result is `copied`.
int CopyToBuffer(const std::string& text, char* buffer, int size, int copied, int tooSmall);

// Each "<" becomes "&lt;" and each ">" becomes "&gt;"; everything else stays.
std::string EscapeAngleBrackets(const std::string& text);

// "<rss><channel>", one item per entry, "</channel></rss>".
extern const char* const kRssBegin;
extern const char* const kRssEnd;
// Put before kRssBegin by a library whose texts are UTF-8: the host converts such a text to
// the code page it shows, as it does a feed's; a text without it is taken as it stands.
extern const char* const kUtf8Declaration;
// One item: title, link, published and the library's content element, values escaped.
std::string MakeRssItem(const std::string& title, const std::string& link,
                        const std::string& published, const char* contentElement,
                        const std::string& content);

// A value as written into the settings text: "&", "<" and ">" as entities, so that any
// typed text leaves the settings readable.
std::string EscapeSettingValue(const std::string& value);
// The reverse; other entities stay as written.
std::string DecodeSettingValue(const std::string& value);

using SettingList = std::vector<std::pair<std::string, std::string>>;

// The settings text: the root, each setting's element with its escaped value, no blanks.
std::string WriteSettingsText(const char* root, const SettingList& settings);
// Reads the settings named in `values` (their values are replaced) as children of the root.
// False for a null or empty text, a text that does not parse, or a missing required element
// (the first `required` names); optional ones missing read as empty.
bool ReadSettingsText(const char* text, int length, SettingList& values, std::size_t required);

} // namespace PluginFrame
