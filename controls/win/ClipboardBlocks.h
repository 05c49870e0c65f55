#pragma once
// Blocks put on the clipboard (which the caller has opened and emptied): bytes in a movable
// global block of their own, and the locale entry, which is the 4-byte locale id itself
// (CF_LOCALE), so that a program reading the 8-bit text converts it with that locale's code
// page.
#include <windows.h>

#include <cstddef>
#include <string>

// False, with nothing placed, when the block cannot be made or the clipboard refuses it.
bool PutClipboardBlock(UINT format, const void* data, std::size_t size);
bool PutClipboardLocale(LCID locale);
// Opens and empties the clipboard for `owner`, puts the locale entry first (when `locale` is
// not 0), then the text with its terminating zero as CF_TEXT, and closes it. False when the
// clipboard cannot be opened (nothing is placed) or a block is refused.
bool CopyTextWithLocale(HWND owner, const std::string& text, LCID locale);
