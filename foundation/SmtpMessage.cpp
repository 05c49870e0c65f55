#include "foundation/SmtpMessage.h"

#include "foundation/Charset.h"
#include "foundation/HeaderFolder.h"

#include <atomic>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <random>

namespace {

// Quoted-printable lines hold at most 76 characters, the "=" of a soft break included.
constexpr std::size_t kMaxEncodedLine = 76;

const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsPlainAscii(const std::string& text) {
    for (unsigned char c : text) {
        if (c < 0x20 || c >= 0x7f)
            return false;
    }
    return true;
}

// A display name that can stand as it is: letters, digits, blanks and the other atom
// characters; anything else (a "." or "," say) needs quotes.
bool IsAtomPhrase(const std::string& text) {
    static const char kAtomSigns[] = "!#$%&'*+-/=?^_`{|}~ ";
    for (unsigned char c : text) {
        const bool letterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && !std::strchr(kAtomSigns, c))
            return false;
    }
    return true;
}

// One mailbox of an address header: a display name as it stands, in quotes or as encoded
// words, then the address in angle brackets; a bare address alone. A text that holds no
// usable address goes out as text.
void AddMailbox(CHeaderFolder& folder, const std::string& text, bool last) {
    const std::string clean = CSmtpMessage::ValidUtf8(CSmtpMessage::CleanHeaderValue(text));
    const std::string comma = last ? "" : ",";
    std::string name;
    std::string address;
    CSmtpMessage::SplitMailbox(clean, name, address);
    if (CSmtpMessage::EnvelopeAddress("<" + address + ">").empty()) {
        folder.Text(Trimmed(clean) + comma);
        return;
    }
    if (!name.empty()) {
        if (!IsPlainAscii(name)) {
            folder.Words(name);
        } else if (IsAtomPhrase(name)) {
            folder.Text(name);
        } else {
            std::string quoted = "\"";
            for (char c : name) {
                if (c == '"' || c == '\\')
                    quoted += '\\';
                quoted += c;
            }
            folder.Piece(quoted + "\"");
        }
        folder.Piece("<" + address + ">" + comma);
    } else {
        folder.Piece(address + comma);
    }
}

std::string MailboxField(const char* name, const std::vector<std::string>& list) {
    CHeaderFolder folder(std::strlen(name) + 1);
    for (std::size_t i = 0; i < list.size(); ++i)
        AddMailbox(folder, list[i], i + 1 == list.size());
    return std::string(name) + ":" + folder.Value() + "\r\n";
}

std::string TextField(const char* name, const std::string& value) {
    CHeaderFolder folder(std::strlen(name) + 1);
    folder.Text(CSmtpMessage::ValidUtf8(CSmtpMessage::CleanHeaderValue(value)));
    return std::string(name) + ":" + folder.Value() + "\r\n";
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
    // An address typed with its display name ("Reader <r@example.org>") is kept as it is.
    if (name.empty() && address.find('<') != std::string::npos)
        target.push_back(address);
    else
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
    CHeaderFolder folder(0);
    folder.Text(ValidUtf8(CleanHeaderValue(value)));
    // Without a field name in front, the blank before the first piece is not wanted.
    return folder.Value().empty() ? std::string() : folder.Value().substr(1);
}

void CSmtpMessage::SplitMailbox(const std::string& text, std::string& name, std::string& address) {
    name.clear();
    address.clear();
    // The first "<" outside a quoted name starts the address.
    std::size_t open = std::string::npos;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size() && open == std::string::npos; ++i) {
        if (quoted && text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            quoted = !quoted;
        else if (!quoted && text[i] == '<')
            open = i;
    }
    if (open == std::string::npos) {
        address = Trimmed(text);
        return;
    }
    address = text.substr(open + 1);
    const std::size_t close = address.find('>');
    if (close != std::string::npos)
        address.erase(close);
    address = Trimmed(address);
    name = Trimmed(text.substr(0, open));
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
        std::string unquoted;
        for (std::size_t i = 1; i + 1 < name.size(); ++i) {
            if (name[i] == '\\' && i + 2 < name.size())
                ++i;
            unquoted += name[i];
        }
        name = unquoted;
    }
}

std::string CSmtpMessage::EnvelopeAddress(const std::string& recipient) {
    std::string name;
    std::string address;
    SplitMailbox(recipient, name, address);
    if (address.empty())
        return std::string();
    // A blank inside the address, or any control character or angle bracket, would end the
    // command early or add one.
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
    out += MailboxField("From", {author});
    out += MailboxField("To", to);
    if (!cc.empty())
        out += MailboxField("Cc", cc);
    if (!subject.empty())
        out += TextField("Subject", subject);
    Line(out, "Message-ID: ",
         messageId.empty() ? MakeMessageId(sender, now) : CleanHeaderValue(messageId));
    if (!xMailer.empty())
        out += TextField("X-Mailer", xMailer);
    if (!replyTo.empty())
        out += MailboxField("Reply-To", {replyTo});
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
