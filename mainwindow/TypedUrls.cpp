/*
 * Reads "url1" upward through the handed-in reader, stopping after 24 or at the first name
 * reported missing.
 */
#include "mainwindow/TypedUrls.h"

std::vector<std::string>
ReadTypedUrls(const std::function<bool(const std::string& name, std::string& value)>& read) {
    std::vector<std::string> urls;
    for (int i = 1; i <= kMaxTypedUrls; ++i) {
        std::string value;
        if (!read("url" + std::to_string(i), value))
            break;
        urls.push_back(value);
    }
    return urls;
}
