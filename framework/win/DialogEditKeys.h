#pragma once
// The editing keys a dialog's edit boxes lack of their own: Ctrl+A selects the whole text of a
// single-line or multi-line edit box, as users expect of any text field. The key is the
// dialog's: it is taken only when typed in an edit box of a dialog, and goes no further.
// Called by whatever loop runs the dialog, before the dialog manager: the modal loops' filter
// hook and the modeless dialogs' loop filter.
#include <windows.h>

// True when the message was such a key and has been acted on.
bool RunDialogEditKey(const MSG& msg);
