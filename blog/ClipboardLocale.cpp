/*
 * Picks the clipboard locale from the system and user default language ids: Russian when either
 * one is Cyrillic.
 */
#include "blog/ClipboardLocale.h"

namespace {

bool IsCyrillicLanguage(unsigned language) {
    switch (language) {
    case 0x402: // Bulgarian
    case 0x419: // Russian
    case 0x422: // Ukrainian
    case 0x423: // Belarusian
    case 0xC1A: // Serbian, Cyrillic
        return true;
    default:
        return false;
    }
}

} // namespace

// Either language is enough, and both lead to the same locale.
std::uint32_t ClipboardLocaleFor(unsigned systemLanguage, unsigned userLanguage) {
    return IsCyrillicLanguage(systemLanguage) || IsCyrillicLanguage(userLanguage)
               ? kCyrillicClipboardLocale
               : 0;
}
