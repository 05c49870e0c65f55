// The About box from its resource: the information text, the animation running on both timers
// while it is open (a frame mid-animation is kept for review) and both timers stopped when it
// closes, by OK or by Escape.
#include "dialogs/win/AboutDialog.h"

#include "framework/win/DialogDriver.h"
#include "resources/MoreDialogIds.h"
#include "tests/controls/win/ScreenShot.h"

#include <gtest/gtest.h>

namespace {
// Dispatches this thread's messages, then waits up to 10 ms for more input, until the condition
// holds; it gives up after 10 seconds. The unsigned tick difference stays right when the tick
// count wraps.
template <typename Condition> bool PumpUntil(Condition done) {
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > 10000)
            return false;
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}
} // namespace

TEST(AboutDialog, AnimatesWhileOpenAndStopsBothTimersOnClose) {
    // The same dialog is run twice, once closed by OK and once by Escape.
    for (bool escape : {false, true}) {
        CAboutDialog dialog(42);
        std::string caption, info;
        bool animated = false, timersWhileOpen = false;
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            caption = d.Caption();
            info = d.Text(IDC_ABOUT_INFO);
            // Read inside the callback, so the timers are seen while the dialog is open.
            timersWhileOpen = dialog.AreTimersRunning();
            if (!::IsWindowVisible(d.Hwnd()))
                ::ShowWindow(d.Hwnd(), SW_SHOW);
            const CCharRain& rain = dialog.GetView().GetRain();
            // Animation counts as running once at least 4 caption characters are revealed and more
            // than 40 cells exist.
            animated = PumpUntil(
                [&] { return rain.RevealedCaption().size() >= 4 && rain.Cells().size() > 40; });
            if (!escape)
                SaveScreenShot(d.Hwnd(), "about");
            if (escape)
                d.PressEscape();
            else
                d.Click(IDOK);
        });
        // Escape ends the dialog with IDCANCEL, the OK button with IDOK.
        EXPECT_EQ(dialog.DoModal(nullptr), escape ? IDCANCEL : IDOK);
        EXPECT_EQ(caption, "About");
        EXPECT_EQ(info, CAboutDialog::InformationText());
        EXPECT_EQ(info, "Glimmerpost 2.5.3 build 646 \nA news-feed reader for the desktop.");
        EXPECT_TRUE(timersWhileOpen);
        EXPECT_TRUE(animated);
        // After either way of closing, both timers must be stopped.
        EXPECT_FALSE(dialog.AreTimersRunning());
        const CCharRain& rain = dialog.GetView().GetRain();
        EXPECT_GT(rain.GetColumns(), 10);
        EXPECT_GT(rain.GetRows(), 5);
    }
}
