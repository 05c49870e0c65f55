/*
 * Text work for the web-mail plug-in, apart from the network: the settings text, the form-encoded
 * login body, and a forward scan over the listing HTML. Skip and TakeUntil share a position that
 * only moves forward. CutWebmailListing uses that to walk each row's cells in order and then go on
 * to the next row.
 */
#include "plugins/WebmailListing.h"

#include "plugins/PluginFrame.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Finds `what` from `pos`; on success moves `pos` past it.
bool Skip(const std::string& text, std::string::size_type& pos, const char* what) {
    const std::string::size_type at = text.find(what, pos);
    if (at == std::string::npos)
        return false;
    pos = at + std::string(what).size();
    return true;
}

// The text from `pos` up to `end` (which is skipped too).
bool TakeUntil(const std::string& text, std::string::size_type& pos, const char* end,
               std::string& out) {
    const std::string::size_type at = text.find(end, pos);
    if (at == std::string::npos)
        return false;
    out = text.substr(pos, at - pos);
    pos = at + std::string(end).size();
    return true;
}

std::string Trim(const std::string& text) {
    const std::string::size_type first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    // All-blank text returns "" before the substring arithmetic; otherwise blanks, tabs, CR and LF
    // are cut from both ends.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

bool ReadWebmailSettings(const char* text, int length, WebmailSettings& settings) {
    PluginFrame::SettingList values = {{"login", ""}, {"password", ""}};
    if (!PluginFrame::ReadSettingsText(text, length, values, 2))
        return false;
    settings.login = values[0].second;
    settings.password = values[1].second;
    return true;
}

std::string WriteWebmailSettings(const WebmailSettings& settings) {
    return PluginFrame::WriteSettingsText(
        "mail", {{"login", settings.login}, {"password", settings.password}});
}

// Letters, digits and "-_.~" stay, a blank becomes "+", and every other byte becomes "%" with two
// upper-case hex digits: "a b&" gives "a+b%26". Reading bytes as unsigned char turns 0xC3 into
// "%C3".
std::string FormEncode(const std::string& value) {
    std::string out;
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            // Room for "%", two digits and the terminator.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

std::string MakeLoginBody(const WebmailSettings& settings) {
    // Encoding the login and password keeps an "&" or "=" in them from splitting the form's
    // fields.
    return ".tries=1&.src=ym&.intl=us&login=" + FormEncode(settings.login) +
           "&passwd=" + FormEncode(settings.password) + "&.persistent=y";
}

bool FindDoneAddress(const std::string& page, std::string& address) {
    std::string::size_type pos = 0;
    // Needs the attribute text exactly as written here; the address is the text up to the next
    // quote, not unescaped.
    return Skip(page, pos, "<input type=hidden name=\".done\" value=\"") &&
           TakeUntil(page, pos, "\"", address);
}

std::string WebmailMessage::ToRssItem() const {
    return PluginFrame::MakeRssItem(subject, "mailto:" + sender, date, "content", subject);
}

std::vector<WebmailMessage> CutWebmailListing(const std::string& listing) {
    std::vector<WebmailMessage> messages;
    std::string::size_type pos = 0;
    for (;;) {
        WebmailMessage message;
        std::string size;
        // A missing piece at any step ends the scan and drops that partial row; rows already found
        // are kept.
        if (!Skip(listing, pos, "class=msgnew") || !Skip(listing, pos, "</td>") ||
            !Skip(listing, pos, "<td>") || !TakeUntil(listing, pos, "</td>", message.sender) ||
            !Skip(listing, pos, "<a href=") || !Skip(listing, pos, ">") ||
            !TakeUntil(listing, pos, "</a>", message.subject) || !Skip(listing, pos, "<td") ||
            !Skip(listing, pos, ">") || !TakeUntil(listing, pos, "</td>", message.date) ||
            !Skip(listing, pos, "<td>") || !TakeUntil(listing, pos, "</td>", size))
            break;
        // Only the subject is trimmed; a size cell that is not a number gives 0 through atoi.
        message.subject = Trim(message.subject);
        message.size = std::atoi(size.c_str());
        messages.push_back(std::move(message));
    }
    return messages;
}
