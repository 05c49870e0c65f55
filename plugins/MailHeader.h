#pragma once
// The header of one mailbox message as listed by the POP3 plug-in, and its RSS item.
#include <string>

// The value of a header field in a message's header block: the first field of that name
// (any case), folded lines joined (line breaks removed, tabs made blanks), trimmed.
std::string FindHeaderValue(const std::string& message, const std::string& name);

class MailHeader {
public:
    // Reads the fields of a header block; subject and sender are decoded (RFC 2047).
    void Parse(const std::string& headerText, int size);
    // "<item>" with the subject as title and content, "mailto:" and the sender as link, the
    // date as published.
    std::string ToRssItem() const;

    std::string m_sender;
    std::string m_recipients;
    std::string m_copies;
    std::string m_date;
    std::string m_subject;
    int m_size = 0;
};
