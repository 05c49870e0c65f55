#pragma once
// The program's message box: the platform's MB_ type, icon and default-button flags, the
// system message font, translated button texts, "Yes to &All"/"No to A&ll", a
// "&Continue"/"&Abort" set and a "Don't ask me again"/"Don't tell me again" check box whose
// state comes back or'ed into the result (see MessageBoxLayout.h for the flags). Each box
// keeps its own state, so a box opened from inside another one leaves the first intact.
#include "controls/win/MessageBoxLayout.h"

#include <string>

// The id of the pressed button, with the check flag or'ed in when the box was ticked
// (never for Cancel). An empty caption shows the interface text 483.
int AppMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags);
// Text and caption from the string-table resources (not the language file); caption id 0
// gives the default caption.
int MessageBoxFromResources(HWND owner, int textId, int captionId, UINT flags);

// Builds and runs the box for a layout already made; exposed for the tests.
int RunCheckMessageBox(HWND owner, const std::string& caption, UINT flags,
                       const CheckMessageBoxLayout& layout, HFONT font);
