#include "foundation/SmtpMessage.h"

#include "foundation/Charset.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <random>

namespace {

// Quoted-printable lines hold at most 76 characters, the "=" of a soft break included.
constexpr std::size_t kMaxEncodedLine = 76;
// An encoded word is at most 75 characters: "=?utf-8?B?" (10), the base64 text, "?=" (2);
// 63 base64 characters carry 45 bytes.
constexpr std::size_t kWordBytes = 45;
// Longer plain header text is sent as encoded words too, which fold.
constexpr std::size_t kMaxPlainHeader = 76;

const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string Join(const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& one : list) {
        if (!out.empty())
            out += ",";
        out += one;
    }
    return out;
}

bool HasHighBytes(const std::string& text) {
    for (unsigned char c : text) {
        if (c >= 0x80)
            return true;
    }
    return false;
}

std::string Base64(const std::string& bytes) {
    static const char kTable[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kTable[(v >> 18) & 63];
        out += kTable[(v >> 12) & 63];
        out += kTable[(v >> 6) & 63];
        out += kTable[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kTable[(v >> 18) & 63];
        out += kTable[(v >> 12) & 63];
        out += rest == 2 ? kTable[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

void Line(std::string& out, const std::string& name, const std::string& value) {
    out += name;
    out += value;
    out += "\r\n";
}

} // namespace

void CSmtpMessage::AddRecipient(const std::string& address, const std::string& name,
                                RecipientList list) {
    std::vector<std::string>& target = list == To ? to : list == Cc ? cc : bcc;
    target.push_back(name + "<" + address + ">");
}

std::string CSmtpMessage::FormatDate(std::int64_t utc) {
    const std::time_t t = static_cast<std::time_t>(utc);
    std::tm tm{};
#ifdef _WIN32
    if (gmtime_s(&tm, &t) != 0)
        return std::string();
#else
    if (!gmtime_r(&t, &tm))
        return std::string();
#endif
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", kDays[tm.tm_wday % 7],
                  tm.tm_mday, kMonths[tm.tm_mon % 12], tm.tm_year + 1900, tm.tm_hour, tm.tm_min,
                  tm.tm_sec);
    return text;
}

std::string CSmtpMessage::CleanHeaderValue(const std::string& value) {
    std::string out = value;
    for (char& c : out) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            c = ' ';
    }
    return out;
}

std::string CSmtpMessage::ValidUtf8(const std::string& text) {
    return ValidUtf8Text(text);
}

std::string CSmtpMessage::EncodeHeaderText(const std::string& value) {
    const std::string clean = ValidUtf8(CleanHeaderValue(value));
    if (!HasHighBytes(clean) && clean.size() <= kMaxPlainHeader)
        return clean;
    const auto* bytes = reinterpret_cast<const unsigned char*>(clean.data());
    std::string out;
    std::size_t at = 0;
    while (at < clean.size()) {
        // Whole characters only: a reader decodes each word on its own.
        std::size_t end = at;
        while (end < clean.size()) {
            std::size_t consumed = 1;
            DecodeUtf8Char(bytes + end, clean.size() - end, consumed);
            if (end + consumed - at > kWordBytes)
                break;
            end += consumed;
        }
        if (end == at)
            end = at + 1;
        if (!out.empty())
            out += "\r\n ";
        out += "=?utf-8?B?" + Base64(clean.substr(at, end - at)) + "?=";
        at = end;
    }
    return out;
}

std::string CSmtpMessage::EnvelopeAddress(const std::string& recipient) {
    std::string address = recipient;
    const std::size_t open = address.find('<');
    if (open != std::string::npos) {
        address.erase(0, open + 1);
        const std::size_t close = address.find('>');
        if (close != std::string::npos)
            address.erase(close);
    }
    // Blanks around the address are dropped; one inside, or any control character or angle
    // bracket, would end the command early or add one.
    const std::size_t first = address.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    address = address.substr(first, address.find_last_not_of(" \t") - first + 1);
    std::size_t at = std::string::npos;
    for (std::size_t i = 0; i < address.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(address[i]);
        if (c <= 0x20 || c == 0x7f || c == '<' || c == '>' || c == ',')
            return std::string();
        if (c == '@')
            at = i;
    }
    if (at == std::string::npos || at == 0 || at + 1 == address.size())
        return std::string();
    return "<" + address + ">";
}

const char CSmtpMessage::kDefaultFrom[] = "Glimmerpost <glimmerpost@localhost>";

std::string CSmtpMessage::MakeMessageId(const std::string& sender, std::int64_t now) {
    static std::atomic<unsigned> count{0};
    static const unsigned salt = [] {
        std::random_device device;
        return static_cast<unsigned>(device());
    }();
    std::string domain = "localhost";
    const std::string address = EnvelopeAddress(sender);
    const std::size_t at = address.rfind('@');
    if (at != std::string::npos) {
        std::string candidate = address.substr(at + 1, address.size() - at - 2);
        bool plain = !candidate.empty();
        for (char c : candidate) {
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '-'))
                plain = false;
        }
        if (plain)
            domain = candidate;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%llx.%x.%x", static_cast<unsigned long long>(now), salt,
                  count.fetch_add(1) + 1);
    return "<" + std::string(text) + ".glimmerpost@" + domain + ">";
}

std::string CSmtpMessage::BuildHeaders(std::int64_t now) const {
    if (to.empty())
        return std::string();
    std::string out;
    Line(out, "Date: ", FormatDate(now));
    // A mail without From is refused or filed as spam by most readers.
    std::string author = from;
    if (author.empty() && !EnvelopeAddress(sender).empty())
        author = sender;
    if (author.empty())
        author = kDefaultFrom;
    Line(out, "From: ", ValidUtf8(CleanHeaderValue(author)));
    Line(out, "To: ", ValidUtf8(CleanHeaderValue(Join(to))));
    if (!cc.empty())
        Line(out, "Cc: ", ValidUtf8(CleanHeaderValue(Join(cc))));
    if (!subject.empty())
        Line(out, "Subject: ", EncodeHeaderText(subject));
    Line(out, "Message-ID: ",
         messageId.empty() ? MakeMessageId(sender, now) : CleanHeaderValue(messageId));
    if (!xMailer.empty())
        Line(out, "X-Mailer: ", EncodeHeaderText(xMailer));
    if (!replyTo.empty())
        Line(out, "Reply-To: ", ValidUtf8(CleanHeaderValue(replyTo)));
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=utf-8\r\n";
    out += "Content-Transfer-Encoding: quoted-printable\r\n";
    out += "\r\n";
    return out;
}

namespace {

// One line of the text (no line break in it) as quoted-printable lines, each ending in CRLF.
void EncodeQuotedPrintableLine(const std::string& line, std::string& out) {
    static const char kHex[] = "0123456789ABCDEF";
    std::size_t column = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        const bool last = i + 1 == line.size();
        // Blanks at a line's end are taken away by mail systems; a "." at a line's start
        // would be taken for the end of the data or lose itself to the dot rule.
        auto literalAt = [&](std::size_t col) {
            return (c >= 33 && c <= 126 && c != '=' && !(c == '.' && col == 0)) ||
                   ((c == ' ' || c == '\t') && !last);
        };
        // Room is kept for the "=" of a soft break, except on the line's last character.
        const std::size_t room = kMaxEncodedLine - (last ? 0 : 1);
        if (column + (literalAt(column) ? 1 : 3) > room) {
            out += "=\r\n";
            column = 0;
        }
        const bool literal = literalAt(column);
        if (literal) {
            out += static_cast<char>(c);
        } else {
            out += '=';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
        const std::size_t width = literal ? 1 : 3;
        column += width;
    }
    out += "\r\n";
}

} // namespace

std::string CSmtpMessage::EncodeBody(const std::string& body) {
    const std::string text = ValidUtf8(body);
    std::string out;
    out.reserve(text.size() + text.size() / 4 + 2);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        const bool last = end == std::string::npos;
        if (last)
            end = text.size();
        EncodeQuotedPrintableLine(text.substr(start, end - start), out);
        if (!last) {
            start = end + 1;
            if (text[end] == '\r' && start < text.size() && text[start] == '\n')
                ++start;
        } else {
            start = text.size();
        }
    }
    return out;
}
