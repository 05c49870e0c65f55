#pragma once
// What the web column's pages show and store: the template lists' limit column, the dialogs'
// limit edits, the "Load only first" byte count, the encoding list and the "Test it!" answer.
#include <string>

// The limit column of the template lists: "Unlimited" for 0 (or less), else decimal.
std::string FormatListLimit(int limit);
// The limit edit of the template dialogs stored: "unlimited" (or any text that does not start
// with a number) gives 0, a negative number gives 0.
int StoreTemplateLimit(const std::string& text);
// The "bytes" edit of "Load only first": its decimal value, below 0 gives 0.
int StoreByteCount(const std::string& text);

// The "Encoding" list of a web column: "Automatic", "Western(1252)", "Cyrillic(1251)",
// "Cyrillic(KOI8R)" for codes 0 to 3. A code the list does not hold (a column file may name
// another character set) shows no entry, and storing no entry keeps that code.
constexpr int kWebEncodingCount = 4;
int WebEncodingPosition(int code);
int WebEncodingCode(int position, int oldCode);

// "Downloading Feed": the bar's percentage of `received` out of `total` (0 when the total is
// not known, at most 100), and the caption: `percentFormat` ("... %d %% of %d complete":
// the percentage and the total) when the total is known, else `bytesFormat` ("... %d bytes
// of ? downloaded"). Only "%d" and "%%" are filled in, left to right; any other "%" stays.
int DownloadPercent(long long received, long long total);
std::string FormatDownloadProgress(const std::string& percentFormat, const std::string& bytesFormat,
                                   long long received, long long total);

// "Web Page": where the browser stands in the page, the client area inset by 10 pixels and
// ending 10 pixels above the buttons' top (never a negative size).
struct CViewBounds {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
CViewBounds BrowserViewBounds(int clientWidth, int clientHeight, int buttonsTop);
// What the browser is sent to: the cached page file, or "about:blank" when there is no such
// file to read.
std::string BrowserViewAddress(const std::string& cachePath, bool readable);
