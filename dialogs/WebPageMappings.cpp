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
