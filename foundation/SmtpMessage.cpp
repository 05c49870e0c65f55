#include "foundation/SmtpMessage.h"

#include "foundation/Charset.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr std::size_t kMaxLine = 998;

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

std::string CSmtpMessage::EncodeHeaderText(const std::string& value, const std::string& charset) {
    const std::string clean = CleanHeaderValue(value);
    if (!HasHighBytes(clean))
        return clean;
    // An encoded word holds at most 75 characters: "=?", the charset, "?B?", the base64 text
    // and "?=".
    const std::size_t room = charset.size() + 7 < 75 ? 75 - charset.size() - 7 : 4;
    const std::size_t chunk = room / 4 * 3;
    std::string out;
    for (std::size_t at = 0; at < clean.size(); at += chunk) {
        if (!out.empty())
            out += "\r\n ";
        out += "=?" + charset + "?B?" + Base64(clean.substr(at, chunk)) + "?=";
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

std::string CSmtpMessage::SystemCharsetName() {
    switch (GetSystemCharsetKind()) {
    case CharsetCp1250:
        return "windows-1250";
    case CharsetCp1251:
        return "windows-1251";
    case CharsetCp1256:
        return "windows-1256";
    case CharsetCp1257:
        return "windows-1257";
    case CharsetKoi8r:
        return "koi8-r";
    case CharsetIso88592:
        return "iso-8859-2";
    case CharsetIso88591:
        return "iso-8859-1";
    case CharsetUtf8:
        return "utf-8";
    default:
        return "windows-1252";
    }
}

std::string CSmtpMessage::BuildHeaders(std::int64_t now) const {
    if (to.empty())
        return std::string();
    const std::string charset = SystemCharsetName();
    std::string out;
    Line(out, "Date: ", FormatDate(now));
    if (!from.empty())
        Line(out, "From: ", EncodeHeaderText(from, charset));
    Line(out, "To: ", CleanHeaderValue(Join(to)));
    if (!cc.empty())
        Line(out, "Cc: ", CleanHeaderValue(Join(cc)));
    if (!subject.empty())
        Line(out, "Subject: ", EncodeHeaderText(subject, charset));
    if (!xMailer.empty())
        Line(out, "X-Mailer: ", EncodeHeaderText(xMailer, charset));
    if (!replyTo.empty())
        Line(out, "Reply-To: ", CleanHeaderValue(replyTo));
    out += "MIME-Version: 1.0\r\n";
    Line(out, "Content-Type: text/plain; charset=", charset);
    out += "Content-Transfer-Encoding: 8bit\r\n";
    out += "\r\n";
    return out;
}

std::string CSmtpMessage::EncodeBody(const std::string& body) {
    std::string out;
    out.reserve(body.size() + body.size() / 16 + 2);
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find_first_of("\r\n", start);
        const bool last = end == std::string::npos;
        if (last)
            end = body.size();
        std::string line = body.substr(start, end - start);
        if (!last) {
            start = end + 1;
            if (body[end] == '\r' && start < body.size() && body[start] == '\n')
                ++start;
        } else {
            start = body.size();
        }
        // A long line goes out in pieces; each piece is a line of its own for the dot rule.
        do {
            std::size_t take = line.size();
            if (take > kMaxLine - 1)
                take = kMaxLine - 1;
            std::string piece = line.substr(0, take);
            line.erase(0, take);
            if (!piece.empty() && piece[0] == '.')
                out += '.';
            out += piece;
            out += "\r\n";
        } while (!line.empty());
    }
    return out;
}
