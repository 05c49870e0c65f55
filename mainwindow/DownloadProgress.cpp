/*
 * Works out the download dialog's percentage and fills its caption texts with the figures, in the
 * order each text's "%d" marks come.
 */
#include "mainwindow/DownloadProgress.h"

#include <initializer_list>

namespace {

std::string Fill(const std::string& text, std::initializer_list<std::uint64_t> values) {
    std::string out;
    auto next = values.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            if (text[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            // A "%d" with no value left stays in the text as written, and so does a lone "%" at
            // the end.
            if (text[i + 1] == 'd' && next != values.end()) {
                out += std::to_string(*next++);
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

int DownloadPercent(std::uint64_t received, std::uint64_t total) {
    if (total == 0)
        return 0;
    // A count at or past the total shows 100. For example, 512 of 2048 bytes gives 512 * 100 /
    // 2048 = 25.
    const std::uint64_t percent = received >= total ? 100 : received * 100 / total;
    return static_cast<int>(percent);
}

std::string DownloadCaption(std::uint64_t received, std::uint64_t total,
                            const std::string& withTotal, const std::string& withoutTotal) {
    if (total == 0)
        return Fill(withoutTotal, {received});
    return Fill(withTotal, {static_cast<std::uint64_t>(DownloadPercent(received, total)), total});
}
