/*
 * Pure conversions between the web column pages' controls and their stored values, with no window
 * calls; the download caption's numbers are filled in by hand, with only %d and %% recognised.
 */
#include "dialogs/WebPageMappings.h"

#include "dialogs/PageMappings.h"

std::string FormatListLimit(int limit) {
    return limit <= 0 ? std::string("Unlimited") : std::to_string(limit);
}

int StoreTemplateLimit(const std::string& text) {
    const int value = LeadingInt(text);
    return value < 0 ? 0 : value;
}

int StoreByteCount(const std::string& text) {
    const int value = LeadingInt(text);
    return value < 0 ? 0 : value;
}

int WebEncodingPosition(int code) {
    return code >= 0 && code < kWebEncodingCount ? code : -1;
}

int WebEncodingCode(int position, int oldCode) {
    return position >= 0 && position < kWebEncodingCount ? position : oldCode;
}

namespace {
// Copies the format, replacing each %d with the next number and each %% with one %; a %d left
// after the numbers run out, and a trailing %, are copied as they are. Example: "%d %% of %d" with
// 45 and 2000 gives "45 % of 2000".
std::string FillNumbers(const std::string& format, std::initializer_list<long long> numbers) {
    std::string out;
    auto next = numbers.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (format[i + 1] == 'd' && next != numbers.end()) {
                out += std::to_string(*next++);
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}
} // namespace

int DownloadPercent(long long received, long long total) {
    if (total <= 0 || received <= 0)
        return 0;
    if (received >= total)
        return 100;
    // Example: 512 of 2048 bytes gives 51200 / 2048 = 25.
    return static_cast<int>(received * 100 / total);
}

std::string FormatDownloadProgress(const std::string& percentFormat, const std::string& bytesFormat,
                                   long long received, long long total) {
    if (total > 0)
        return FillNumbers(percentFormat, {DownloadPercent(received, total), total});
    // With no total, a negative count shows as 0.
    return FillNumbers(bytesFormat, {received < 0 ? 0 : received});
}

CViewBounds BrowserViewBounds(int clientWidth, int clientHeight, int buttonsTop) {
    constexpr int kInset = 10;
    CViewBounds bounds;
    bounds.left = kInset;
    bounds.top = kInset;
    bounds.right = clientWidth - kInset;
    // A buttons' top outside the client area (0 or below, or at or past its height) is ignored and
    // the client bottom is used. Example: a 400 by 300 client with buttons at 260 gives 10, 10,
    // 390, 250.
    const int bottom = buttonsTop > 0 && buttonsTop < clientHeight ? buttonsTop : clientHeight;
    bounds.bottom = bottom - kInset;
    if (bounds.right < bounds.left)
        bounds.right = bounds.left;
    if (bounds.bottom < bounds.top)
        bounds.bottom = bounds.top;
    return bounds;
}

std::string BrowserViewAddress(const std::string& cachePath, bool readable) {
    return readable && !cachePath.empty() ? cachePath : std::string("about:blank");
}
