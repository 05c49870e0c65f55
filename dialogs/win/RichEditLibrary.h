#pragma once
// The rich-edit control's library, loaded once and kept for the process: the result panes of
// the web column's pages and dialogs are rich edits, whose class exists only once it is loaded.
// Call before such a dialog is created; false when the library is missing (the dialog then
// fails to open rather than showing a page with a hole).
bool EnsureRichEditLibrary();
