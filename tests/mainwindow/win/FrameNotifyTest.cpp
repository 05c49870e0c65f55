// The frame's side of new items: the update hooks it installs reach its new-items window from
// a worker, a column removed from the tree leaves the window, the watchdog's abort raises the
// engine's overload flag, and closing stops all of it.
#include "columns/ColumnTree.h"
#include "columns/CpuWatchdog.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/UpdateHooks.h"
#include "framework/win/DialogDriver.h"
#include "mainwindow/win/NotifyPopup.h"
#include "resources/CommandIds.h"
#include "tests/mainwindow/win/FrameFixture.h"

#include <thread>

namespace {

template <class Pred> bool PumpUntil(Pred pred) {
    for (int i = 0; i < 3000 && !pred(); ++i)
        FrameFixture::Pump(5);
    return pred();
}

class FrameNotify : public CFrameFixture {
protected:
    CRssColumn* NewItems(int id, const std::string& title, int count) {
        auto* column = Add<CRssColumn>(id);
        column->SetTitle(title);
        std::vector<CItemRef> items;
        for (int i = 0; i < count; ++i) {
            CItemRef item = MakeItem();
            item->SetTitle(title + " story " + std::to_string(i + 1));
            item->SetNew(true);
            items.push_back(item);
        }
        column->SetItems(items);
        column->Recount();
        return column;
    }
};

} // namespace

TEST_F(FrameNotify, WorkerEntriesReachTheWindowAndLeaveWithTheirColumn) {
    g_Settings.popupDelay = 60;
    g_Settings.silenceTitles = true;
    CNotifyPopup* popup = frame.NewItems().NotifyPopup();
    ASSERT_NE(popup, nullptr);
    CRssColumn* first = NewItems(11, "First feed", 3);
    CRssColumn* second = NewItems(12, "Second feed", 2);
    const CUpdateHooks hooks = GetUpdateHooks();
    ASSERT_NE(hooks.addPopupEntry, nullptr);
    ASSERT_NE(hooks.runNewItemActions, nullptr);
    ASSERT_NE(hooks.registerJob, nullptr);
    std::thread worker([&] {
        hooks.addPopupEntry(*first, first->GetItems(), false);
        hooks.addPopupEntry(*second, second->GetItems(), false);
    });
    worker.join();
    ASSERT_TRUE(PumpUntil([&] { return popup->GetLayout().places.size() == 2; }));
    EXPECT_TRUE(::IsWindowVisible(*popup));

    // The first column leaves the tree while shown.
    frame.BroadcastHint(HINT_REMOVING_RSS_COLUMN, first);
    ASSERT_TRUE(frame.GetTree().RemoveEntry(first));
    delete first;
    ASSERT_TRUE(PumpUntil([&] { return popup->GetLayout().places.size() == 1; }));
    EXPECT_EQ(popup->GetEntryCount(), 1u);
    ::UpdateWindow(*popup);
}

TEST_F(FrameNotify, WatchdogAbortRaisesTheOverloadFlag) {
    EXPECT_FALSE(frame.Engine().IsOverloaded());
    CCpuWatchdog::Instance().AbortAll();
    EXPECT_TRUE(frame.Engine().IsOverloaded());
    // Closing stops the watchdog and removes the frame's listener.
    frame.SendMessage(WM_CLOSE);
    FrameFixture::Pump(20);
    EXPECT_TRUE(CCpuWatchdog::Instance().IsFinished());
    EXPECT_EQ(GetUpdateHooks().addPopupEntry, nullptr);
}

// Silencing the popups on the settings sheet reaches the new-items window at once.
TEST_F(FrameNotify, SilencingPopupsInTheSettingsTakesEffectAtOnce) {
    const bool saved = g_Settings.silencePopups;
    ASSERT_NE(frame.NewItems().NotifyPopup(), nullptr);
    for (bool silence : {true, false}) {
        g_Settings.silencePopups = silence;
        CDialogDriver driver([](CDialogDriver::Dialog& d) {
            if (d.Index() == 0)
                d.Click(IDOK);
        });
        frame.SendMessage(WM_COMMAND, ID_TOOLS_SETTINGS);
        EXPECT_EQ(frame.NewItems().NotifyPopup()->IsOff(), silence);
    }
    g_Settings.silencePopups = saved;
}
