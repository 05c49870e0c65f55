#pragma once
// Toolbars from TOOLBAR resources whose bitmaps may carry 32 bits per pixel (alpha): such a
// bitmap becomes the toolbar's image list as a DIB section; any other is added as it is.
#include <windows.h>

// The toolbar child of `parent` with the resource's buttons (a leading separator when asked),
// or none when the resource is missing. `instance` holds the resources (the program's module
// when none is given).
HWND CreateTrueColorToolBar(HWND parent, UINT resourceId, bool leadingSeparator, DWORD style,
                            UINT controlId, HINSTANCE instance = nullptr);
// True when the bitmap resource has 32 bits per pixel.
bool IsTrueColorBitmap(LPCSTR resourceName, HINSTANCE instance = nullptr);
