// The new-items window under Wine: entries from a worker thread reach the window on its own
// thread, the delay hides it, a click selects the column or the item in the owner, a column
// that leaves the tree while shown is dropped, a popup that is off never shows. Screenshots
// for review in screenshots/.
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "framework/QuestionGate.h"
#include "framework/win/WindowImpl.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/win/NotifyPopup.h"

#include "mainwindow/win/NotifySound.h"
#include "tests/support/TestSupport.h"
#include "tests/controls/win/ScreenShot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <thread>

namespace {

// Stands in for the main frame: records what the popup asked it to select.
class COwner : public CWindowImpl {
    DECLARE_WND_CLASS("GpNotifyTestOwner")
public:
    CTreeEntry* selected = nullptr;
    LPARAM item = 0;
    int selections = 0;

    BEGIN_MSG_MAP(COwner)
    MESSAGE_HANDLER(UWM_SELECTENTRY, OnSelect)
    END_MSG_MAP()

private:
    LRESULT OnSelect(UINT, WPARAM wParam, LPARAM lParam, bool&) {
        selected = reinterpret_cast<CTreeEntry*>(wParam);
        item = lParam;
        ++selections;
        return 0;
    }
};

template <class Pred> bool PumpUntil(Pred pred, int seconds = 15) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(5);
    }
    return true;
}

class NotifyPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Settings.popupDelay = 30;
        g_Settings.silenceTitles = true;
        RECT rc = {100, 100, 500, 400};
        ASSERT_TRUE(m_owner.Create(nullptr, rc, "Owner", WS_OVERLAPPEDWINDOW));
        m_popup = std::make_unique<CNotifyPopup>();
        ASSERT_TRUE(m_popup->Create(m_owner));
        m_popup->SetColumnLookup([this](int id, CNotifyPopup::ColumnInfo& info) {
            const auto found = m_columns.find(id);
            if (found == m_columns.end())
                return false;
            info.entry = found->second.get();
            info.title = found->second->GetTitle();
            info.newCount = found->second->GetNewCount();
            return true;
        });
    }

    void TearDown() override {
        m_popup.reset();
        ::DestroyWindow(m_owner);
    }

    CRssColumn& AddColumn(int id, const std::string& title, int newItems) {
        auto column = std::make_unique<CRssColumn>();
        column->SetId(id);
        column->SetTitle(title);
        std::vector<CItemRef> items;
        for (int i = 0; i < newItems; ++i) {
            CItemRef item = MakeItem();
            item->SetTitle(title + " item " + std::to_string(i + 1));
            item->SetNew(true);
            items.push_back(item);
        }
        column->SetItems(items);
        column->Recount();
        CRssColumn& ref = *column;
        m_columns[id] = std::move(column);
        return ref;
    }

    static CNotifyPopup::Entry EntryOf(CRssColumn& column, std::size_t listed) {
        CNotifyPopup::Entry entry;
        entry.columnId = column.GetId();
        const std::vector<CItemRef> items = column.GetItems();
        for (std::size_t i = 0; i < items.size() && i < listed; ++i)
            entry.items.push_back(items[i]);
        entry.more = items.size() > listed;
        return entry;
    }

    bool Visible() const { return ::IsWindowVisible(*m_popup) != FALSE; }

    // Sends a click at the middle of a rectangle of the layout.
    void ClickAt(const CPaneRect& rect) {
        const int x = NotifyTextLeft(0) + (rect.left + rect.right) / 2;
        const int y = NotifyMetrics::kMargin + (rect.top + rect.bottom) / 2;
        ::SendMessageA(*m_popup, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    }

    COwner m_owner;
    std::unique_ptr<CNotifyPopup> m_popup;
    std::map<int, std::unique_ptr<CRssColumn>> m_columns;
};

} // namespace

TEST_F(NotifyPopupTest, WorkerEntriesShowAndTheDelayHides) {
    std::vector<CNotifyPopup::Entry> entries;
    for (int id = 1; id <= 7; ++id)
        entries.push_back(
            EntryOf(AddColumn(id, "Feed number " + std::to_string(id), id % 3 + 1), 5));
    // From worker threads, as the columns' completion code does.
    std::thread worker([&] {
        for (CNotifyPopup::Entry& entry : entries)
            CNotifyPopup::AddEntryToInstance(entry);
    });
    worker.join();
    ASSERT_TRUE(PumpUntil([&] { return Visible() && m_popup->GetLayout().places.size() == 5; }));
    EXPECT_EQ(m_popup->GetEntryCount(), 7u);
    EXPECT_EQ(m_popup->GetLayout().firstShown, 2u);
    EXPECT_TRUE(m_popup->IsTimerRunning());
    const RECT covered = m_popup->GetCovered();
    EXPECT_EQ(covered.right - covered.left, m_popup->GetLayout().width);
    ::UpdateWindow(*m_popup);
    SaveScreenShot(*m_popup, "notify-popup");
    SavePrintedWindow(*m_popup, "notify-popup-printed");

    // The delay (1 s here) hides it and empties the list.
    g_Settings.popupDelay = 1;
    CNotifyPopup::AddEntryToInstance(EntryOf(*m_columns[1], 5));
    ASSERT_TRUE(PumpUntil([&] { return m_popup->GetEntryCount() == 8 && Visible(); }));
    ASSERT_TRUE(PumpUntil([&] { return !Visible(); }));
    EXPECT_EQ(m_popup->GetEntryCount(), 0u);
    EXPECT_FALSE(m_popup->IsTimerRunning());
}

TEST_F(NotifyPopupTest, ClickSelectsTheItemOrTheColumn) {
    CRssColumn& column = AddColumn(4, "Clicked feed", 8);
    m_popup->AddEntry(EntryOf(column, 5));
    ASSERT_TRUE(PumpUntil([&] { return Visible(); }));
    ASSERT_EQ(m_popup->GetLayout().places.size(), 1u);
    const NotifyEntryPlace place = m_popup->GetLayout().places[0];
    ASSERT_EQ(place.items.size(), 5u);
    EXPECT_FALSE(place.more.IsEmpty());

    ClickAt(place.items[2]);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(m_popup->GetEntryCount(), 0u);
    EXPECT_EQ(m_owner.selections, 1);
    EXPECT_EQ(m_owner.selected, &column);
    EXPECT_EQ(m_owner.item, reinterpret_cast<LPARAM>(column.GetItems()[2].Get()));

    // Titles off: the line selects the column alone.
    g_Settings.silenceTitles = false;
    m_popup->AddEntry(EntryOf(column, 5));
    ASSERT_TRUE(PumpUntil([&] { return Visible(); }));
    ASSERT_TRUE(m_popup->GetLayout().places[0].items.empty());
    ClickAt(m_popup->GetLayout().places[0].line);
    EXPECT_EQ(m_owner.selections, 2);
    EXPECT_EQ(m_owner.selected, &column);
    EXPECT_EQ(m_owner.item, 0);
}

// A click while a question is open brings the question forward and changes nothing under it:
// the main window's selection is what the question may be about.
TEST_F(NotifyPopupTest, ClickUnderAnOpenQuestionSelectsNothing) {
    CRssColumn& column = AddColumn(5, "Clicked under a question", 3);
    m_popup->AddEntry(EntryOf(column, 3));
    ASSERT_TRUE(PumpUntil([&] { return Visible(); }));
    {
        CQuestionGate::Scope question;
        ClickAt(m_popup->GetLayout().places[0].items[1]);
    }
    EXPECT_FALSE(Visible());
    EXPECT_EQ(m_owner.selections, 0);
}

TEST_F(NotifyPopupTest, ColumnLeavingTheTreeIsDropped) {
    CRssColumn& gone = AddColumn(1, "Deleted feed", 2);
    CRssColumn& kept = AddColumn(2, "Kept feed", 1);
    m_popup->AddEntry(EntryOf(gone, 5));
    m_popup->AddEntry(EntryOf(kept, 5));
    ASSERT_TRUE(PumpUntil([&] { return Visible() && m_popup->GetLayout().places.size() == 2; }));

    m_columns.erase(1); // deleted while shown
    ::InvalidateRect(*m_popup, nullptr, TRUE);
    ::UpdateWindow(*m_popup);
    m_popup->Refresh();
    ASSERT_EQ(m_popup->GetEntryCount(), 1u);
    ASSERT_EQ(m_popup->GetLayout().places.size(), 1u);
    ClickAt(m_popup->GetLayout().places[0].line);
    EXPECT_EQ(m_owner.selected, &kept);

    // An entry whose column is gone before it is shown leaves the window hidden.
    CRssColumn& late = AddColumn(3, "Late", 1);
    CNotifyPopup::Entry entry = EntryOf(late, 5);
    m_columns.erase(3);
    m_popup->AddEntry(entry);
    PumpUntil([&] { return false; }, 0);
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(m_popup->GetEntryCount(), 0u);
}

// Counts the moves and resizes of a window as it is asked for them.
class CPositionWatch {
public:
    explicit CPositionWatch(HWND window) : m_window(window) {
        s_self = this;
        m_old = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    ~CPositionWatch() {
        ::SetWindowLongPtrA(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_old));
        s_self = nullptr;
    }
    int changes = 0;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_WINDOWPOSCHANGING)
            ++s_self->changes;
        return ::CallWindowProcA(s_self->m_old, hwnd, msg, wParam, lParam);
    }
    static CPositionWatch* s_self;
    HWND m_window;
    WNDPROC m_old = nullptr;
};
CPositionWatch* CPositionWatch::s_self = nullptr;

// During Update All entries arrive one after another while the window shows: one that leaves
// the size as it was changes what is drawn but neither moves nor reshapes the window; one that
// needs more room grows it, still against the same corner.
TEST_F(NotifyPopupTest, ShownWindowMovesOnlyWhenItsSizeChanges) {
    int id = 1;
    for (; id <= 5; ++id)
        m_popup->AddEntry(EntryOf(AddColumn(id, "Same", 2), 5));
    ASSERT_TRUE(PumpUntil([&] { return Visible() && m_popup->GetLayout().places.size() == 5; }));
    RECT before = {};
    ::GetWindowRect(*m_popup, &before);
    {
        CPositionWatch watch(*m_popup);
        for (int more = 0; more < 3; ++more, ++id) {
            m_popup->AddEntry(EntryOf(AddColumn(id, "Same", 2), 5));
            const std::size_t first = static_cast<std::size_t>(id) - 5;
            ASSERT_TRUE(PumpUntil([&] { return m_popup->GetLayout().firstShown == first; }));
        }
        EXPECT_EQ(watch.changes, 0);
    }
    RECT after = {};
    ::GetWindowRect(*m_popup, &after);
    EXPECT_TRUE(::EqualRect(&before, &after));
    EXPECT_TRUE(Visible());

    m_popup->AddEntry(EntryOf(AddColumn(id, "A far longer title than any before it", 2), 5));
    ASSERT_TRUE(PumpUntil([&] {
        RECT now = {};
        ::GetWindowRect(*m_popup, &now);
        return now.right - now.left > before.right - before.left;
    }));
    ::GetWindowRect(*m_popup, &after);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.bottom, before.bottom);
    const RECT covered = m_popup->GetCovered();
    EXPECT_TRUE(::EqualRect(&covered, &after));
}

TEST_F(NotifyPopupTest, OffDropsEveryEntry) {
    m_popup->SetOff(true);
    m_popup->AddEntry(EntryOf(AddColumn(1, "Quiet", 3), 5));
    EXPECT_EQ(m_popup->GetEntryCount(), 0u);
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    EXPECT_FALSE(Visible());
}

TEST_F(NotifyPopupTest, IconAndLongTitle) {
    m_popup->SetIcon(::LoadIcon(nullptr, IDI_INFORMATION));
    m_popup->AddEntry(
        EntryOf(AddColumn(1,
                          "A column title far longer than the window may show: "
                          "http://example.org/a/very/long/path/to/a/feed/that/goes/on/and/on.xml",
                          2),
                5));
    ASSERT_TRUE(PumpUntil([&] { return Visible(); }));
    EXPECT_EQ(m_popup->GetLayout().places[0].line.Width(), NotifyMetrics::kMaxLineWidth);
    // The titles under it are as long: 15 in, capped too.
    EXPECT_EQ(m_popup->GetLayout().width, 15 + NotifyMetrics::kMaxLineWidth + 30 + 32 + 5);
    ::UpdateWindow(*m_popup);
    SaveScreenShot(*m_popup, "notify-popup-icon");
}

TEST(NotifySound, ThemeSoundBesideTheProgram) {
    const std::string wav = TestSupport::ReadFile(NotifySoundPath());
    ASSERT_GT(wav.size(), 44u) << NotifySoundPath();
    EXPECT_EQ(wav.compare(0, 4, "RIFF"), 0);
    EXPECT_EQ(wav.compare(8, 8, "WAVEfmt "), 0);
    EXPECT_EQ(wav[20], 1); // PCM
    // Without a sound device the call fails; it must return either way.
    PlayNotifySound();
}
