/*
 * Reads a message's header fields for the POP3 plug-in. FindHeaderValue finds one field in the
 * header block and unfolds it, and Parse fills the MailHeader fields with the results and decodes
 * subject and sender. ToRssItem then makes the item from these fields.
 */
#include "plugins/MailHeader.h"

#include "plugins/MimeWords.h"
#include "plugins/PluginFrame.h"

#include <cctype>
#include <exception>

namespace {

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const std::string& text) {
    const std::string::size_type first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

std::string FindHeaderValue(const std::string& message, const std::string& name) {
    // Only the header block is searched, up to the first blank line. A "\r\n" is put in front so
    // that the first field matches the same "\r\nName:" pattern as the others. The upper-case copy
    // has the same length, so a position found in it is also valid in `block`.
    const std::string block = "\r\n" + message.substr(0, message.find("\r\n\r\n"));
    const std::string::size_type at = Upper(block).find(Upper("\r\n" + name + ":"));
    if (at == std::string::npos)
        return std::string();
    // The start skips the "\r\n", the name and the ":". For "\r\nTo: x", it lands on the blank
    // before "x", which Trim removes.
    const std::string::size_type start = at + name.size() + 3;
    std::string::size_type end = start;
    for (;;) {
        end = block.find("\r\n", end);
        // A line break followed by a blank or tab continues the field. The loop ends at the first
        // break that is not followed by one, or at the end of the block.
        if (end == std::string::npos || end + 2 >= block.size() ||
            (block[end + 2] != ' ' && block[end + 2] != '\t'))
            break;
        end += 2;
    }
    std::string value =
        block.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string joined;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Both characters of the line break are skipped; the blank or tab that starts the next
        // line stays in the value.
        if (value.compare(i, 2, "\r\n") == 0) {
            ++i;
            continue;
        }
        joined += value[i] == '\t' ? ' ' : value[i];
    }
    return Trim(joined);
}

void MailHeader::Parse(const std::string& headerText, int size) {
    m_sender = FindHeaderValue(headerText, "From");
    m_recipients = FindHeaderValue(headerText, "To");
    m_copies = FindHeaderValue(headerText, "CC");
    m_date = FindHeaderValue(headerText, "Date");
    m_size = size;
    // If decoding throws, the subject is emptied. The sender is then still the value found,
    // undecoded, because it is assigned only when its decoding returns.
    try {
        m_subject = DecodeMimeWords(FindHeaderValue(headerText, "Subject"));
        m_sender = DecodeMimeWords(m_sender);
    } catch (const std::exception&) {
        m_subject.clear();
    }
}

std::string MailHeader::ToRssItem() const {
    return PluginFrame::MakeRssItem(m_subject, "mailto:" + m_sender, m_date, "description",
                                    m_subject);
}
