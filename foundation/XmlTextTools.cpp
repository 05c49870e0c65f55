#include "foundation/XmlTextTools.h"

#include "foundation/FileHandle.h"

#include <cstring>

namespace {

bool KeptAsIs(unsigned char c) {
    if (c < 0x20 || c > 0x7E) {
        return false;
    }
    switch (c) {
    case '%':
    case '^':
    case '_':
    case '`':
    // Markup characters and quotes too: stored raw they would end an element or an attribute
    // early, and the next save would overwrite the file with what little was read.
    case '<':
    case '>':
    case '&':
    case '\'':
    case '"':
        return false;
    default:
        return true;
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

} // namespace

std::string MakeOpenTag(const std::string& name) {
    return "<" + name + ">";
}

std::string MakeCloseTag(const std::string& name) {
    return "</" + name + ">";
}

std::string UrlEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (KeptAsIs(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string UrlDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string EscapeXmlAttribute(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '"':
            out += "&quot;";
            break;
        // Raw, a reader would turn these into blanks (attribute value normalisation).
        case '\t':
            out += "&#9;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            // XML 1.0 has no form at all for the other control characters, not even a
            // reference: one of them would make the whole file unreadable.
            if (static_cast<unsigned char>(c) >= 0x20)
                out += c;
            break;
        }
    }
    return out;
}

std::string RepeatChar(int count, char ch) {
    return count > 0 ? std::string(static_cast<size_t>(count), ch) : std::string();
}

bool WriteIndentedLine(CFileHandle& file, const std::string& text, int depth, char indentChar) {
    return WriteIndentedTextLine(file, text.c_str(), depth, indentChar);
}

bool WriteIndentedTextLine(CFileHandle& file, const char* text, int depth, char indentChar) {
    // One write per line keeps a settings file of a few thousand lines quick to save.
    std::string line = RepeatChar(depth, indentChar);
    if (text != nullptr) {
        line += text;
    }
    line += '\n';
    size_t done = 0;
    return file.Write(line.data(), line.size(), done) && done == line.size();
}
