#pragma once
// One plain-text mail for CSmtpClient: the envelope sender, the header texts, the recipients
// and the body, with the pieces of the wire form that do not need a socket (the header block,
// the body as it goes after DATA, the address a RCPT TO carries).
//
// The texts are 8-bit in the system code page; the mail declares that code page with an
// 8-bit transfer encoding. Header values never carry a line break, so no text that reaches a
// header (a feed title in the subject, say) can add header lines of its own.
#include <cstdint>
#include <string>
#include <vector>

class CSmtpMessage {
public:
    std::string sender; // MAIL FROM
    std::string from;   // the From header, written only when not empty
    std::string subject;
    std::string body;
    std::string xMailer;
    std::string replyTo;
    std::vector<std::string> to;
    std::vector<std::string> cc;
    std::vector<std::string> bcc;

    enum RecipientList { To, Cc, Bcc };
    // Files name + "<" + address + ">" in the list.
    void AddRecipient(const std::string& address, const std::string& name = std::string(),
                      RecipientList list = To);

    // The header block, each line ending in CRLF, closed by an empty line; empty without a To
    // recipient. `now` is the UTC time of the Date header (seconds since 1970).
    std::string BuildHeaders(std::int64_t now) const;
    // The body as sent after DATA: every line break as CRLF, a leading "." doubled, lines cut
    // to the 998 bytes a mail line may hold, ending with a line break.
    static std::string EncodeBody(const std::string& body);
    // "Sat, 12 Dec 2026 16:58:28 +0000".
    static std::string FormatDate(std::int64_t utc);
    // A header value on one line: CR, LF and other control characters become blanks.
    static std::string CleanHeaderValue(const std::string& value);
    // The address of a recipient text ("name<addr>" or a bare address) in angle brackets;
    // empty when what is left is not a usable address.
    static std::string EnvelopeAddress(const std::string& recipient);
    // A header value as written: text with bytes above 127 becomes an RFC 2047 encoded word
    // in the given charset.
    static std::string EncodeHeaderText(const std::string& value, const std::string& charset);
    // The MIME name of the system code page ("windows-1252", ...).
    static std::string SystemCharsetName();
};
