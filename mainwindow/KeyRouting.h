#pragma once
// Where a key typed on the frame's message loop belongs. One accelerator table serves every
// window on that loop (dialogs' modal loops pass their keys through it too, and the editor's
// formatting keys are in it), so the window the user types in decides: the frame's commands
// run only for a key typed in one of the frame's own panes; everywhere else the key is that
// window's own. Portable; the frame tells where the key went.
#include <string>

// The window a key was typed in, as far as the frame's commands care.
enum class KeyTarget {
    FramePane,   // the frame's own panes: trees, item list, tab strips, a page outside its fields
    Field,       // an editable field inside the frame: the address box, a page's text box
    BlogEditor,  // the blog editor window itself (not the dialogs it opens)
    OtherWindow, // a dialog or property sheet (modal or not, the editor's too), the new-items
                 // window: every other top-level window
};

// True when a key typed in `target` may run the frame's commands.
bool FrameCommandsRunIn(KeyTarget target);

// The blog editor's own command for a key of the frame's table typed in the editor (its
// formatting, clipboard and undo keys); 0 when the key is no command of the editor's and goes
// on to the view that has the focus.
int EditorCommandFor(int accelerator);

// True when a page's focused element takes typing: a text area, a text-like input box, or an
// element the page made editable. `tag` and `type` are compared without case.
bool IsEditableElement(const std::string& tag, const std::string& type, bool contentEditable);
