/*
 * Splits the downloaded version text into lines, decides whether the version it names is worth
 * offering, and builds the offer's message. The caller splits the body once and passes the same
 * lines to ShouldOfferVersion and MakeVersionMessage; nothing is kept between calls.
 */
#include "mainwindow/VersionCheck.h"

#include <cctype>

std::vector<std::string> SplitVersionLines(const std::string& body) {
    std::vector<std::string> lines;
    size_t start = 0;
    // A final line end adds no empty line, since start then equals the size: "2.6\r\nbuild 700\n"
    // gives "2.6" and "build 700", while "a\n\nb" keeps its empty middle line.
    while (start < body.size()) {
        size_t end = body.find('\n', start);
        if (end == std::string::npos)
            end = body.size();
        std::string line = body.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

namespace {
// "major.minor" at the start of the line (blanks before it allowed); false when there is none.
bool ReadDottedVersion(const std::string& line, long& major, long& minor) {
    size_t i = 0;
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
        ++i;
    auto number = [&](long& out) {
        size_t begin = i;
        out = 0;
        // At most six digits are read, so the value cannot overflow; a seventh digit in the major
        // part leaves i on a digit rather than a dot, and the line is rejected.
        while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])) &&
               i - begin < 6) {
            out = out * 10 + (line[i] - '0');
            ++i;
        }
        return i > begin;
    };
    if (!number(major) || i >= line.size() || line[i] != '.')
        return false;
    ++i;
    return number(minor);
}
} // namespace

bool ShouldOfferVersion(const std::vector<std::string>& lines, const std::string& current) {
    if (lines.size() <= 2)
        return false;
    if (lines[0] + " " + lines[1] == current)
        return false;
    long major = 0;
    long minor = 0;
    if (!ReadDottedVersion(lines[0], major, minor))
        return false;
    // Major times 100 plus minor: "2.6" gives 206 and is offered, "2.5" gives 205 and is not,
    // "10.0" gives 1000.
    return minor + 100 * major >= 206;
}

std::string MakeVersionMessage(const std::vector<std::string>& lines, const std::string& header,
                               const std::string& changesTitle) {
    std::string text = header;
    text += "Version: " + (lines.size() > 0 ? lines[0] : std::string()) + " " +
            (lines.size() > 1 ? lines[1] : std::string()) + "\n";
    text += changesTitle;
    if (lines.size() > 2)
        text += lines[2];
    return text;
}
