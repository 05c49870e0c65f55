#pragma once
// Refusing a field's text in a dialog that is not a sheet page (the template editors and the
// pattern builder's views): the message, named by the field's label, with the "error" caption,
// then the focus back on the field with its text selected, for the user to mend.
#include <windows.h>

#include <string>

// The text of the nearest label or button before the field, as a name for a message.
std::string DialogFieldName(HWND dialog, int editId);
// `format` holds "%s" for the field's name, then "%d" and "%d" for the bounds.
void RefuseDialogField(HWND dialog, int editId, const std::string& format, int minimum,
                       int maximum);
