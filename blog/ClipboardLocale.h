#pragma once
// The locale the source view's copy puts on the clipboard beside the text: for a system (or
// else user) default language written in Cyrillic, the Russian locale, so that a program
// reading the 8-bit text converts it with the Cyrillic code page.
#include <cstdint>

constexpr std::uint32_t kCyrillicClipboardLocale = 0x0419;

// The locale id for the two default language ids, 0 for none.
std::uint32_t ClipboardLocaleFor(unsigned systemLanguage, unsigned userLanguage);
