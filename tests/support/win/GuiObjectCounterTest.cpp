// The object counter sees each kind of GDI and USER object come and go: made N at a time, the
// count rises by N, and falls back when they are destroyed.
#include "tests/support/win/GuiObjectCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

using TestSupport::CGuiObjectCounter;
using TestSupport::GuiObjectCount;

namespace {
constexpr int kN = 25;

// A kind absent from the map counts as 0, the same rule Difference uses.
int Kind(const GuiObjectCount& count, const char* kind) {
    const auto found = count.kinds.find(kind);
    return found == count.kinds.end() ? 0 : found->second;
}

// One object kind under test: `kind` is the name Count files it under, `make` builds the i-th
// object and `destroy` releases it.
struct Case {
    const char* kind;
    bool gdi; // else a USER object
    std::function<HANDLE(int)> make;
    std::function<void(HANDLE)> destroy;
};

void DeleteGdi(HANDLE h) {
    ::DeleteObject(static_cast<HGDIOBJ>(h));
}

// Without a parent it is a top-level popup; no WS_VISIBLE is given, so the window is never shown.
HWND MakeWindow(HWND parent) {
    return ::CreateWindowExA(0, "STATIC", "counted", parent ? WS_CHILD : WS_POPUP, 0, 0, 10, 10,
                             parent, nullptr, nullptr, nullptr);
}

HICON MakeIcon() {
    // A 32x32 one-bit mask needs 4 bytes per row times 32 rows, 128 bytes; an all-ones AND mask
    // with a zero XOR mask gives a transparent icon.
    BYTE andBits[32 * 4];
    BYTE xorBits[32 * 4];
    for (BYTE& b : andBits)
        b = 0xFF;
    for (BYTE& b : xorBits)
        b = 0;
    return ::CreateIcon(nullptr, 32, 32, 1, 1, andBits, xorBits);
}

// `make` uses i so each of the N objects differs (pen colour, font height, region size).
std::vector<Case> Cases() {
    return {
        {"pen", true, [](int i) { return HANDLE(::CreatePen(PS_SOLID, 1, RGB(i, 0, 0))); },
         DeleteGdi},
        {"brush", true, [](int i) { return HANDLE(::CreateSolidBrush(RGB(0, i, 0))); }, DeleteGdi},
        {"font", true,
         [](int i) {
             return HANDLE(::CreateFontA(-10 - i, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0,
                                         0, 0, 0, "Tahoma"));
         },
         DeleteGdi},
        {"bitmap", true, [](int) { return HANDLE(::CreateBitmap(8, 8, 1, 32, nullptr)); },
         DeleteGdi},
        {"region", true, [](int i) { return HANDLE(::CreateRectRgn(0, 0, i + 1, i + 1)); },
         DeleteGdi},
        {"memdc", true, [](int) { return HANDLE(::CreateCompatibleDC(nullptr)); },
         [](HANDLE h) { ::DeleteDC(static_cast<HDC>(h)); }},
        {"menu", false, [](int) { return HANDLE(::CreatePopupMenu()); },
         [](HANDLE h) { ::DestroyMenu(static_cast<HMENU>(h)); }},
        {"window", false, [](int) { return HANDLE(MakeWindow(nullptr)); },
         [](HANDLE h) { ::DestroyWindow(static_cast<HWND>(h)); }},
        {"icon", false, [](int) { return HANDLE(MakeIcon()); },
         [](HANDLE h) { ::DestroyIcon(static_cast<HICON>(h)); }},
    };
}
// The first window of a process brings the system's own objects (cursors, the screen's DC)
// along: made once before anything is counted.
class GuiObjectCounter : public ::testing::Test {
protected:
    // Made and destroyed at once, so the system objects it brings are already there in every
    // "before" count.
    static void SetUpTestSuite() { ::DestroyWindow(MakeWindow(nullptr)); }
};
} // namespace

TEST_F(GuiObjectCounter, EachKindMadeNTimesRaisesTheCountByN) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.kind);
        const GuiObjectCount before = CGuiObjectCounter::Count();
        std::vector<HANDLE> made;
        for (int i = 0; i < kN; ++i) {
            made.push_back(c.make(i));
            // A failed make ends the whole test, since ASSERT returns from the test body.
            ASSERT_NE(made.back(), nullptr);
        }
        const GuiObjectCount during = CGuiObjectCounter::Count();
        if (c.gdi) {
            // GDI kinds are checked by the GDI total, which may be the system's count, and by the
            // probed kind tally.
            EXPECT_EQ(during.gdi - before.gdi, kN) << CGuiObjectCounter::Difference(before, during);
            EXPECT_EQ(Kind(during, c.kind) - Kind(before, c.kind), kN);
        } else {
            // An icon holds bitmaps of its own on some systems: only the USER side is exact.
            EXPECT_EQ(during.user - before.user, kN)
                << CGuiObjectCounter::Difference(before, during);
            EXPECT_EQ(Kind(during, c.kind) - Kind(before, c.kind), kN);
        }
        for (HANDLE h : made)
            c.destroy(h);
        const GuiObjectCount after = CGuiObjectCounter::Count();
        // Both totals must return to their values before the objects were made, whichever side the
        // case tested.
        EXPECT_EQ(after.gdi, before.gdi) << CGuiObjectCounter::Difference(before, after);
        EXPECT_EQ(after.user, before.user) << CGuiObjectCounter::Difference(before, after);
    }
}

TEST_F(GuiObjectCounter, ChildWindowsAndOtherThreadsWindowsCount) {
    const GuiObjectCount before = CGuiObjectCounter::Count();
    HWND parent = MakeWindow(nullptr);
    ASSERT_NE(parent, nullptr);
    for (int i = 0; i < kN; ++i)
        ASSERT_NE(MakeWindow(parent), nullptr);
    // The parent plus its kN children: 26 windows.
    EXPECT_EQ(Kind(CGuiObjectCounter::Count(), "window") - Kind(before, "window"), kN + 1);
    ::DestroyWindow(parent); // takes its children
    EXPECT_EQ(Kind(CGuiObjectCounter::Count(), "window"), Kind(before, "window"));

    // A window of another thread of the process, and a message-only one.
    HANDLE made = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE done = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // Both windows live until `done` is set, so the count below sees them.
    std::thread worker([&] {
        HWND mine = MakeWindow(nullptr);
        HWND hidden = ::CreateWindowExA(0, "STATIC", "message-only", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                        nullptr, nullptr, nullptr);
        ::SetEvent(made);
        ::WaitForSingleObject(done, 10000);
        ::DestroyWindow(hidden);
        ::DestroyWindow(mine);
    });
    ::WaitForSingleObject(made, 10000);
    // The worker's popup and its message-only window, both of another thread of this process.
    EXPECT_EQ(Kind(CGuiObjectCounter::Count(), "window") - Kind(before, "window"), 2);
    ::SetEvent(done);
    worker.join();
    // Counted only after join, once the worker has destroyed both windows.
    EXPECT_EQ(Kind(CGuiObjectCounter::Count(), "window"), Kind(before, "window"));
    ::CloseHandle(made);
    ::CloseHandle(done);
}

TEST_F(GuiObjectCounter, DifferenceNamesTheKindsThatMoved) {
    GuiObjectCount a, b;
    a.kinds = {{"bitmap", 3}, {"menu", 2}, {"font", 1}};
    // "brush" exists only in b, so it reads as 0 to 1; "font" is equal in both and is left out of
    // the result.
    b.kinds = {{"bitmap", 5}, {"menu", 1}, {"font", 1}, {"brush", 1}};
    EXPECT_EQ(CGuiObjectCounter::Difference(a, b), "bitmap +2, brush +1, menu -1");
    EXPECT_EQ(CGuiObjectCounter::Difference(a, a), "no change");
}
