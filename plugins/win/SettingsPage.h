#pragma once
// The settings page of a plug-in library: a dialog resource made as a child of the host's
// page. The page has no handling of its own; the host reads and writes its controls only
// through the library's setupOptionsDlg and getOptionsDlgData.
#include <windows.h>

#include <string>

// Fields are read with at most this many characters.
constexpr int kMaxFieldLength = 1023;

HWND CreateSettingsPage(HINSTANCE module, int resourceId, HWND parent);
std::string GetFieldText(HWND page, int controlId);
void SetFieldText(HWND page, int controlId, const std::string& text);
bool IsChecked(HWND page, int controlId);
void SetChecked(HWND page, int controlId, bool on);
