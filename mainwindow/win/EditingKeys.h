#pragma once
// The keys an edit box needs for itself: typing, deleting, and the clipboard and undo keys
// (Ctrl+C/V/X/Z/Y/A, Ctrl+Insert, Shift+Insert, Shift+Delete, Ctrl+Delete, Ctrl+Backspace,
// Ctrl with the caret keys). The frame's accelerators run inside modal dialogs too, so that
// its keys work there; these keys must reach a dialog's edit box instead.
#include <windows.h>

bool IsEditingKey(UINT virtualKey, bool ctrl, bool alt);
// A key-down of an editing key (with the modifiers held now) aimed at an edit box of a
// dialog window.
bool IsEditingKeyOutsideFrame(const MSG& msg, HWND frame);
