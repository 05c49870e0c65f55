#pragma once
// Counts the GDI and USER objects this process holds, on Windows and under Wine alike, so a
// test can open windows, menus and dialogs many times and see that nothing piles up.
//
// Windows counts them itself (GetGuiResources); Wine answers 0 there, so the objects are
// found instead: GDI objects by asking GetObjectType of every slot of the process's handle
// table (Wine accepts a handle's table index alone, without its generation in the high word),
// menus and cursors/icons likewise by USER handle slot, and windows by enumeration (every
// top-level and message-only window of the process with its children, the input method's
// windows left out). A system's own count
// is used whenever it answers.
#include <windows.h>

#include <map>
#include <string>

namespace TestSupport {

struct GuiObjectCount {
    int gdi = 0;  // all GDI objects
    int user = 0; // all USER objects (windows, menus, cursors and icons, ...)
    // What the probes found, by kind ("bitmap", "font", "window", "menu", "icon", ...); these
    // say what a rise in `gdi` or `user` is made of.
    std::map<std::string, int> kinds;
    // True when the totals are the system's own count rather than the probes'.
    bool systemGdi = false;
    bool systemUser = false;
};

class CGuiObjectCounter {
public:
    // Probes the handle tables and enumerates the windows now.
    static GuiObjectCount Count();
    // "gdi 120 (bitmap 30, font 12, ...), user 48 (window 40, menu 8)" for failure messages.
    static std::string Describe(const GuiObjectCount& count);
    // The kinds whose number differs between two counts: "bitmap +3, menu -1".
    static std::string Difference(const GuiObjectCount& before, const GuiObjectCount& after);
};

} // namespace TestSupport
