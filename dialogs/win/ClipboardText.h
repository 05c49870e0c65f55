#pragma once
// The clipboard's text (CF_TEXT); empty when the clipboard cannot be opened or holds none.
#include <windows.h>

#include <string>

std::string ReadClipboardText(HWND owner);
