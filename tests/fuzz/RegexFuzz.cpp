// Compiles the bytes before the first zero byte as a pattern (case-sensitive or not, by the
// pattern's length) and searches the bytes after it. Any crash, sanitizer report, hang past
// the budget or inconsistent match is a bug.
#include "foundation/RegExp.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    const void* zero = std::memchr(bytes, 0, size);
    const std::size_t split = zero ? static_cast<const char*>(zero) - bytes : size;
    const std::string pattern(bytes, split);
    const std::string text = split < size ? std::string(bytes + split + 1, size - split - 1) : "";

    CRegExp re;
    if (!re.Parse(pattern, pattern.size() % 2 == 0)) {
        Require(re.ErrorOffset() <= pattern.size());
        return 0;
    }
    RegExpMatch m;
    const std::size_t budget = 200000;
    RegExpStatus status = re.Match(text, m, 0, budget);
    if (status != RegExpStatus::Matched)
        return 0;
    Require(m.start <= m.end && m.end <= text.size());
    Require(m.groups.size() == re.GroupCount());
    for (const auto& g : m.groups) {
        if (g.first < 0) {
            Require(g.second < 0);
            continue;
        }
        Require(static_cast<std::size_t>(g.first) >= m.start && g.first <= g.second &&
                static_cast<std::size_t>(g.second) <= m.end);
    }
    // Searching again from where the match began finds the same match.
    RegExpMatch again;
    if (re.Match(text, again, m.start, budget) == RegExpStatus::Matched)
        Require(again.start == m.start && again.end == m.end && again.groups == m.groups);
    return 0;
}
