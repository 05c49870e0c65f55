/*
 * Parsing of POP3 replies already read in full: the status check, the STAT count and size with
 * their clamps, the per-message sizes of a LIST reply, and the body after a status line.
 */
#include "plugins/Pop3Replies.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

bool IsPop3Ok(const std::string& reply) {
    return reply.size() >= 3 && reply[0] == '+' &&
           std::toupper(static_cast<unsigned char>(reply[1])) == 'O' &&
           std::toupper(static_cast<unsigned char>(reply[2])) == 'K';
}

// For "+OK 3 1200" the first blank is at 3 and the second at 5, so count reads 3 and size 1200.
// For "+OK  3 1200" the loop moves first to the second adjacent blank (4) and second to 6.
bool ParsePop3Stat(const std::string& reply, int& count, int& size) {
    if (reply.compare(0, 3, "+OK") != 0)
        return false;
    std::string::size_type first = reply.find_first_of(" \t");
    if (first == std::string::npos)
        return false;
    std::string::size_type second = reply.find_first_of(" \t", first + 1);
    while (second != std::string::npos && second == first + 1) {
        first = second;
        second = reply.find_first_of(" \t", first + 1);
    }
    // A size field that is absent or does not start with a digit fails the reply rather than
    // reading as 0.
    if (second == std::string::npos || second + 1 >= reply.size() ||
        !std::isdigit(static_cast<unsigned char>(reply[second + 1])))
        return false;
    const long long claimed = std::strtoll(reply.c_str() + first + 1, nullptr, 10);
    count = claimed < 0                  ? 0
            : claimed > kMaxPop3Messages ? kMaxPop3Messages
                                         : static_cast<int>(claimed);
    const long long total = std::strtoll(reply.c_str() + second + 1, nullptr, 10);
    // Only the upper end is clamped; INT_MAX keeps a huge total from wrapping.
    size = total > INT_MAX ? INT_MAX : static_cast<int>(total);
    return true;
}

void ParsePop3List(const std::string& reply, std::vector<std::int32_t>& sizes) {
    sizes.clear();
    const std::string::size_type lineEnd = reply.find('\n');
    if (lineEnd == std::string::npos)
        return;
    // The scan stops at the first "." after the status line, or at the end of the reply.
    std::string::size_type end = reply.find('.', lineEnd + 1);
    if (end == std::string::npos)
        end = reply.size();
    for (std::string::size_type i = lineEnd + 1; i < end; ++i) {
        if (IsBlank(reply[i]) && i + 1 < end &&
            std::isdigit(static_cast<unsigned char>(reply[i + 1])))
            sizes.push_back(static_cast<std::int32_t>(std::atol(reply.c_str() + i + 1)));
    }
}

std::string Pop3ReplyBody(const std::string& reply) {
    const std::string::size_type lineEnd = reply.find('\n');
    return lineEnd == std::string::npos ? std::string() : reply.substr(lineEnd + 1);
}

bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}
