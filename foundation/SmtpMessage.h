#pragma once
// One plain-text mail for CSmtpClient: the envelope sender, the header texts, the recipients
// and the body, with the pieces of the wire form that do not need a socket (the header block,
// the body as it goes after DATA, the address a RCPT TO carries).
//
// The texts are UTF-8 (callers convert from the code page they hold text in); a byte that is no
// part of a UTF-8 sequence goes out as U+FFFD, so the mail is always what it declares: UTF-8
// text, quoted-printable (7-bit lines of at most 76 characters, however long a line of the
// text is), non-ASCII header text and display names as encoded words, every header line
// within 76 characters. Header values never carry a line break of their own, so no text that
// reaches a header (a feed title in the subject, say) can add header lines.
#include <cstdint>
#include <string>
#include <vector>

class CSmtpMessage {
public:
    std::string sender; // MAIL FROM
    // The From header; when empty, the sender's address, or kDefaultFrom without one.
    std::string from;
    // The Message-ID header with its angle brackets; when empty, a new one is made.
    std::string messageId;
    std::string subject;
    std::string body;
    std::string xMailer;
    std::string replyTo;
    std::vector<std::string> to;
    std::vector<std::string> cc;
    std::vector<std::string> bcc;

    enum RecipientList { To, Cc, Bcc };
    // Files name + "<" + address + ">" in the list; an address that carries its own display
    // name ("Reader <r@example.org>") is filed as it is when no name is given.
    void AddRecipient(const std::string& address, const std::string& name = std::string(),
                      RecipientList list = To);

    // The header block, each line ending in CRLF, closed by an empty line; empty without a To
    // recipient. `now` is the UTC time of the Date header (seconds since 1970).
    std::string BuildHeaders(std::int64_t now) const;
    // The body as sent after DATA: quoted-printable, every line break of the text as CRLF,
    // longer lines carried on by soft line breaks, a "." that would start a line written as
    // "=2E" (so no line is ever a lone "." or needs the dot rule), ending with a line break.
    static std::string EncodeBody(const std::string& body);
    // "Sat, 12 Dec 2026 16:58:28 +0000".
    static std::string FormatDate(std::int64_t utc);
    // A header value on one line: CR, LF and other control characters become blanks.
    static std::string CleanHeaderValue(const std::string& value);
    // The address of a recipient text ("name<addr>" or a bare address) in angle brackets;
    // empty when what is left is not a usable address.
    static std::string EnvelopeAddress(const std::string& recipient);
    // A header value as written: text with bytes above 127, or a word too long for one line,
    // becomes UTF-8 encoded words (RFC 2047) of at most 75 characters, never splitting a
    // character, folded onto continuation lines.
    static std::string EncodeHeaderText(const std::string& value);
    // The display name (unquoted) and the address of a mailbox text: "Name <addr>",
    // "\"Doe, J.\" <addr>" or a bare address.
    static void SplitMailbox(const std::string& text, std::string& name, std::string& address);
    // The text with every byte that is not part of a UTF-8 sequence as U+FFFD.
    static std::string ValidUtf8(const std::string& text);
    // A new Message-ID: time, a per-process count and a random part, at the sender's domain
    // (or "localhost").
    static std::string MakeMessageId(const std::string& sender, std::int64_t now);

    // Who the mail is from when nobody set an address.
    static const char kDefaultFrom[];
};
