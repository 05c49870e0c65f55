/*
 * Shared helpers for the plug-in libraries: copying into export buffers, assembling RSS items, and
 * the settings text. Setting values go out through EscapeSettingValue inside WriteSettingsText and
 * come back through DecodeSettingValue inside ReadSettingsText, so a value written and read again
 * returns unchanged. RSS fields only get their angle brackets escaped.
 */
#include "plugins/PluginFrame.h"

#include "foundation/MarkupEscape.h"
#include "foundation/XmlDocument.h"
#include "foundation/XmlException.h"
#include "foundation/XmlNode.h"

#include <cstring>
#include <exception>

namespace PluginFrame {

const char* const kRssBegin = "<rss><channel>";
const char* const kUtf8Declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
const char* const kRssEnd = "</channel></rss>";

// With "abc": a null buffer gives 3, and size 2 gives tooSmall and writes nothing. Size 3 or more
// copies four bytes (the text and its zero) and gives copied. `size` counts characters without the
// terminator.
int CopyToBuffer(const std::string& text, char* buffer, int size, int copied, int tooSmall) {
    const int length = static_cast<int>(text.size());
    if (!buffer)
        return length;
    if (size < length)
        return tooSmall;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return copied;
}

std::string EscapeAngleBrackets(const std::string& text) {
    return EscapeMarkup(text, ESCAPE_LT | ESCAPE_GT);
}

std::string MakeRssItem(const std::string& title, const std::string& link,
                        const std::string& published, const char* contentElement,
                        const std::string& content) {
    std::string item = "<item><title>" + EscapeAngleBrackets(title) + "</title><link>" +
                       EscapeAngleBrackets(link) + "</link><published>" +
                       EscapeAngleBrackets(published) + "</published>";
    // The element name goes in as given; only the content value is escaped.
    item += std::string("<") + contentElement + ">" + EscapeAngleBrackets(content) + "</" +
            contentElement + "></item>";
    return item;
}

std::string EscapeSettingValue(const std::string& value) {
    return EscapeMarkup(value, ESCAPE_AMP | ESCAPE_LT | ESCAPE_GT);
}

// One left-to-right pass, so a decoded "&" is never read again. "a&amp;lt;" gives "a&lt;": the
// "&amp;" at index 1 becomes "&", i jumps to 6, then "lt;" is copied byte by byte. An "&" that
// starts none of the three entities is copied as it stands.
std::string DecodeSettingValue(const std::string& value) {
    static const struct {
        const char* entity;
        char c;
    } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size();) {
        bool decoded = false;
        if (value[i] == '&') {
            for (const auto& e : kEntities) {
                const std::size_t n = std::strlen(e.entity);
                if (value.compare(i, n, e.entity) == 0) {
                    out += e.c;
                    i += n;
                    decoded = true;
                    break;
                }
            }
        }
        if (!decoded)
            out += value[i++];
    }
    return out;
}

std::string WriteSettingsText(const char* root, const SettingList& settings) {
    std::string text = std::string("<") + root + ">";
    for (const auto& [name, value] : settings)
        text += "<" + name + ">" + EscapeSettingValue(value) + "</" + name + ">";
    text += std::string("</") + root + ">";
    return text;
}

bool ReadSettingsText(const char* text, int length, SettingList& values, std::size_t required) {
    if (!text || length <= 0)
        return false;
    try {
        XML::Document doc;
        const XML::Node* root = doc.Parse(text, static_cast<std::size_t>(length));
        if (root->IsNull())
            return false;
        // Reads into a copy and swaps it in only at the end, so on any false result the caller's
        // values stay as they were.
        SettingList read = values;
        for (std::size_t i = 0; i < read.size(); ++i) {
            const XML::Node* element = root->FindChild(read[i].first);
            if (element->IsNull()) {
                // A missing required element fails the whole read; a missing optional one is
                // cleared rather than keeping its old value.
                if (i < required)
                    return false;
                read[i].second.clear();
                continue;
            }
            read[i].second = DecodeSettingValue(element->GetValue());
        }
        values.swap(read);
        return true;
    } catch (const XML::Exception&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace PluginFrame
