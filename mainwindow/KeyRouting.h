#pragma once
// Which of the frame's accelerator commands a key may run, by the window the user is typing
// in. One accelerator table serves every window on the frame's message loop (the editor's
// formatting keys are in it), so a key typed in the blog editor or in a field of a page would
// otherwise clear, mark or delete the feed selected in the frame. Portable; the frame tells
// where the key went.
#include <string>

// The window a key was typed in, as far as the frame's commands care.
enum class KeyTarget {
    FramePane,   // the frame's own panes: trees, item list, pages, bars
    PageField,   // an editable field of a page (preview, newspaper, browser tab)
    BlogEditor,  // the blog editor window, or a dialog it owns
    Dialog,      // a dialog of the frame: its edit boxes keep their editing keys (EditingKeys.h)
    OtherWindow, // another top-level window of the program (the new-items window)
};

// True when the frame's accelerator producing `command` runs for a key typed in `target`;
// false when the key goes on to the window that has the focus.
bool FrameCommandRunsFor(int command, KeyTarget target);

// True when a page's focused element takes typing: a text area, a text-like input box, or an
// element the page made editable. `tag` and `type` are compared without case.
bool IsEditableElement(const std::string& tag, const std::string& type, bool contentEditable);
