#pragma once
// The size a dialog resource would have as a child of `parent`, found without making its
// controls: a copy of the template's header alone (its style, size and font) is made hidden,
// measured and destroyed. {0, 0} when the resource cannot be read or made.
#include <windows.h>

SIZE MeasureDialogResource(int dialogId, HWND parent);
