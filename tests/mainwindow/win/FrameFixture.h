#pragma once
// A main frame made in a data folder of the test's own, shown and pumped, with a helper that
// adds columns to its tree.
#include "mainwindow/win/MainFrame.h"

#include "columns/ColumnGroup.h"
#include "tests/support/TestSupport.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace FrameFixture {
inline void Pump(DWORD ms) {
    DWORD end = ::GetTickCount() + ms;
    MSG msg;
    do {
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(5);
    } while (static_cast<int>(end - ::GetTickCount()) > 0);
}

// Runs the frame's messages until `done` holds or `ms` pass; false when the time ran out.
template <class Done> bool PumpUntil(Done done, DWORD ms = 5000) {
    const DWORD end = ::GetTickCount() + ms;
    while (!done()) {
        if (static_cast<int>(end - ::GetTickCount()) <= 0)
            return false;
        Pump(10);
    }
    return true;
}
} // namespace FrameFixture

class CFrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES | ICC_BAR_CLASSES |
                                                     ICC_USEREX_CLASSES | ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&icc);
        frame.SetDataFolder(data.Path());
        RECT rc = {125, 80, 888, 671};
        HWND made = frame.Create(nullptr, rc, "Glimmerpost", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
        ASSERT_TRUE(made) << ::GetLastError();
        frame.ShowWindow(SW_SHOWNORMAL);
        FrameFixture::Pump(50);
    }
    void TearDown() override {
        if (frame.IsWindow())
            frame.DestroyWindow();
        FrameFixture::Pump(20);
    }

    template <class T, class... Args> T* Add(int id, Args&&... args) {
        auto* column = new T(std::forward<Args>(args)...);
        column->SetId(id);
        frame.GetRoot().AddChild(column);
        return column;
    }

    // Nothing a test saves may land in the user's own data folder.
    TestSupport::TempDir data;
    CMessageLoop loop;
    CMainFrame frame;
};
