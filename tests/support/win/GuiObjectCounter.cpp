/*
 * Counts this process's GDI and USER objects, by kind and in total, so tests can compare counts
 * taken at different times. Count probes every GDI handle slot with GetObjectType and every even
 * USER slot from 0x20 as a menu, cursor or icon, or accelerator table, then enumerates windows.
 * The per-kind tallies always come from these probes; the totals are replaced by GetGuiResources
 * whenever it answers nonzero. Describe and Difference only format counts, so they can be called
 * on counts taken at any time.
 */
#include "tests/support/win/GuiObjectCounter.h"

#include <set>

namespace TestSupport {
namespace {

// The slots of the handle tables: GDI handles carry their table index in the low word; USER
// handles carry (index * 2 + 0x20) there. The high word (a generation) may be left at 0.
constexpr unsigned kLastGdiSlot = 0xFFFF;
constexpr unsigned kFirstUserHandle = 0x20;
constexpr unsigned kLastUserHandle = 0xFFEC;

// Object types with no name here still count, under "gdi-other", so the kind tallies always add up
// to the probed GDI total.
const char* GdiKindName(DWORD type) {
    switch (type) {
    case OBJ_PEN:
        return "pen";
    case OBJ_BRUSH:
        return "brush";
    case OBJ_DC:
        return "dc";
    case OBJ_METADC:
        return "metadc";
    case OBJ_PAL:
        return "palette";
    case OBJ_FONT:
        return "font";
    case OBJ_BITMAP:
        return "bitmap";
    case OBJ_REGION:
        return "region";
    case OBJ_METAFILE:
        return "metafile";
    case OBJ_MEMDC:
        return "memdc";
    case OBJ_EXTPEN:
        return "extpen";
    case OBJ_ENHMETADC:
        return "enhmetadc";
    case OBJ_ENHMETAFILE:
        return "enhmetafile";
    case OBJ_COLORSPACE:
        return "colorspace";
    default:
        return "gdi-other";
    }
}

// Not in every SDK's headers, but exported by user32 on Windows and under Wine: it answers
// for a cursor or icon handle and fails for anything else, without making a copy of it.
using CursorFrameInfoFn = HCURSOR(WINAPI*)(HCURSOR, DWORD, DWORD, DWORD*, DWORD*);

// The export is looked up once per process and kept; if user32 lacks it, the result is null and
// Count skips the cursor/icon probe.
CursorFrameInfoFn CursorFrameInfo() {
    static const auto fn = reinterpret_cast<CursorFrameInfoFn>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleA("user32.dll"), "GetCursorFrameInfo")));
    return fn;
}

// EnumChildWindows reaches every descendant, not only direct children; the set keeps each window
// once.
BOOL CALLBACK AddChild(HWND hwnd, LPARAM windows) {
    reinterpret_cast<std::set<HWND>*>(windows)->insert(hwnd);
    return TRUE;
}

// The input method's window that the system gives each thread with windows comes and goes
// with the thread's first and last window: it is not the program's.
bool IsImeWindow(HWND hwnd) {
    char name[32] = {};
    ::GetClassNameA(hwnd, name, sizeof name);
    // Matched without regard to case; a class name longer than the buffer is cut short and will
    // not match.
    return lstrcmpiA(name, "IME") == 0 || lstrcmpiA(name, "MSCTFIME UI") == 0;
}

// Windows of every thread of this process are kept; windows of other processes are passed over,
// and TRUE keeps the enumeration going.
BOOL CALLBACK AddTopLevel(HWND hwnd, LPARAM windows) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(hwnd, &process);
    if (process == ::GetCurrentProcessId() && !IsImeWindow(hwnd)) {
        reinterpret_cast<std::set<HWND>*>(windows)->insert(hwnd);
        ::EnumChildWindows(hwnd, AddChild, windows);
    }
    return TRUE;
}

// Gathering into a set means a window reached both by EnumWindows and by the message-only search
// counts once.
int CountWindows() {
    std::set<HWND> windows;
    ::EnumWindows(AddTopLevel, reinterpret_cast<LPARAM>(&windows));
    // Message-only windows are not top-level windows of the desktop.
    for (HWND hwnd = nullptr;
         (hwnd = ::FindWindowExA(HWND_MESSAGE, hwnd, nullptr, nullptr)) != nullptr;)
        AddTopLevel(hwnd, reinterpret_cast<LPARAM>(&windows));
    return static_cast<int>(windows.size());
}

// Zero tallies are never stored, so `kinds` lists only kinds that were found; Difference reads a
// missing kind as 0.
void Add(GuiObjectCount& count, const std::string& kind, int n) {
    if (n > 0)
        count.kinds[kind] += n;
}

} // namespace

GuiObjectCount CGuiObjectCounter::Count() {
    GuiObjectCount count;
    int gdi = 0;
    // Slot 0 is skipped, so a null handle is never probed.
    for (unsigned slot = 1; slot <= kLastGdiSlot; ++slot) {
        const DWORD type = ::GetObjectType(reinterpret_cast<HGDIOBJ>(static_cast<UINT_PTR>(slot)));
        if (type != 0) {
            ++count.kinds[GdiKindName(type)];
            ++gdi;
        }
    }
    int menus = 0, icons = 0, accelerators = 0;
    const CursorFrameInfoFn frameInfo = CursorFrameInfo();
    // The checks run in order, and `continue` stops at the first match, so each slot counts as at
    // most one kind.
    for (unsigned slot = kFirstUserHandle; slot <= kLastUserHandle; slot += 2) {
        const auto handle = reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(slot));
        if (::IsMenu(static_cast<HMENU>(handle))) {
            ++menus;
            continue;
        }
        DWORD rate = 0, steps = 0;
        if (frameInfo && frameInfo(static_cast<HCURSOR>(handle), 0, 0, &rate, &steps)) {
            ++icons;
            continue;
        }
        // With a null buffer the call returns the table's entry count, so a result above 0 means
        // an accelerator table with entries.
        if (::CopyAcceleratorTableA(static_cast<HACCEL>(handle), nullptr, 0) > 0)
            ++accelerators;
    }
    const int windows = CountWindows();
    Add(count, "menu", menus);
    Add(count, "icon", icons);
    Add(count, "accelerators", accelerators);
    Add(count, "window", windows);
    count.gdi = gdi;
    count.user = windows + menus + icons + accelerators;

    // Whichever system count answers nonzero replaces the probed total, and its flag records this;
    // `kinds` still holds the probes' tallies.
    const DWORD systemGdi = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    const DWORD systemUser = ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS);
    if (systemGdi != 0) {
        count.gdi = static_cast<int>(systemGdi);
        count.systemGdi = true;
    }
    if (systemUser != 0) {
        count.user = static_cast<int>(systemUser);
        count.systemUser = true;
    }
    return count;
}

// Kinds come out in the map's alphabetical order, split by name into the USER group (menu, icon,
// accelerators, window) and the GDI group; e.g. kinds {bitmap 2, menu 1} with totals 5 and 3 give
// "gdi 5 (bitmap 2), user 3 (menu 1)".
std::string CGuiObjectCounter::Describe(const GuiObjectCount& count) {
    std::string gdiKinds, userKinds;
    for (const auto& [kind, n] : count.kinds) {
        const bool user =
            kind == "menu" || kind == "icon" || kind == "accelerators" || kind == "window";
        std::string& out = user ? userKinds : gdiKinds;
        out += (out.empty() ? "" : ", ") + kind + " " + std::to_string(n);
    }
    return "gdi " + std::to_string(count.gdi) + " (" + gdiKinds + "), user " +
           std::to_string(count.user) + " (" + userKinds + ")";
}

// Goes over the union of both counts' kinds, with a missing kind read as 0.
std::string CGuiObjectCounter::Difference(const GuiObjectCount& before,
                                          const GuiObjectCount& after) {
    std::set<std::string> kinds;
    for (const auto& entry : before.kinds)
        kinds.insert(entry.first);
    for (const auto& entry : after.kinds)
        kinds.insert(entry.first);
    std::string out;
    for (const std::string& kind : kinds) {
        const auto was = before.kinds.find(kind);
        const auto now = after.kinds.find(kind);
        const int delta = (now == after.kinds.end() ? 0 : now->second) -
                          (was == before.kinds.end() ? 0 : was->second);
        if (delta != 0)
            out +=
                (out.empty() ? "" : ", ") + kind + (delta > 0 ? " +" : " ") + std::to_string(delta);
    }
    return out.empty() ? "no change" : out;
}

} // namespace TestSupport
