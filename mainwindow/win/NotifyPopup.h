#pragma once
// The new-items window: a small topmost popup with rounded corners beside the taskbar, listing
// for the last columns that reported a line "'title' updated (new records:n)" and, when the
// user wants titles, their new items' titles. A click brings the main window forward and
// selects the column or item there (UWM_SELECTENTRY); the window hides itself after the
// settings' delay.
//
// Entries come from update workers: AddEntry appends under the popup's lock and posts the
// window work (layout, size, place, show, timer) to the popup's own thread. An entry names its
// column by id; the column is looked up on the user-interface thread whenever the entries are
// laid out, painted or clicked, and an entry whose column has left the tree is dropped then.
#include "columns/FeedItem.h"
#include "framework/win/Handle.h"
#include "framework/win/WindowImpl.h"
#include "mainwindow/NotifyLayout.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class CTreeEntry;

class CNotifyPopup : public CWindowImpl {
    DECLARE_WND_CLASS("GpNotifyPopup")
public:
    enum : UINT_PTR { IDT_HIDE = 101 };
    // Posted to itself: entries arrived; an entry left the tree.
    static constexpr UINT kShowMessage = WM_APP + 46;
    static constexpr UINT kRefreshMessage = WM_APP + 47;
    // The most entries kept while the window is shown (only the last five are drawn).
    static constexpr std::size_t kMaxEntries = 64;

    struct Entry {
        int columnId = 0;
        std::vector<CItemRef> items;
        bool more = false;
    };
    // What the popup needs of a column, asked on the user-interface thread; false when no
    // column of that id is in the tree.
    struct ColumnInfo {
        CTreeEntry* entry = nullptr;
        std::string title;
        int newCount = 0;
    };
    using ColumnLookup = std::function<bool(int columnId, ColumnInfo& info)>;

    CNotifyPopup();
    ~CNotifyPopup() override;

    // The hidden popup, owned by the main frame.
    HWND Create(HWND owner);
    void SetColumnLookup(ColumnLookup lookup) { m_lookup = std::move(lookup); }
    // Shown at the left at 32x32; null for none.
    void SetIcon(HICON icon);
    // Off: every entry is dropped and the popup never shows.
    void SetOff(bool off) { m_off.store(off); }
    bool IsOff() const { return m_off.load(); }
    // The line text (one "%s" for the title, one "%d" for the count).
    void SetLineFormat(const std::string& format) { m_lineFormat = format; }
    // Tests: their own text sizes.
    void SetMeasure(NotifyMeasure measure) { m_measure = std::move(measure); }

    // Any thread.
    void AddEntry(Entry entry);
    // The process-wide popup (the first constructed), for the completion code on the workers;
    // nothing happens once it is gone.
    static void AddEntryToInstance(Entry entry);

    // User-interface thread.
    std::size_t GetEntryCount() const;
    const NotifyLayout& GetLayout() const { return m_layout; }
    bool IsTimerRunning() const { return m_timer != 0; }
    // The window's area in screen coordinates while shown.
    RECT GetCovered() const { return m_covered; }
    // Lays out and redraws at once (after a column left the tree, say); PostRefresh does it
    // once the message in hand is done (the entry is deleted by then).
    void Refresh();
    void PostRefresh();

    BEGIN_MSG_MAP(CNotifyPopup)
    MESSAGE_HANDLER(kShowMessage, OnShowEntries)
    MESSAGE_HANDLER(kRefreshMessage, OnRefresh)
    MESSAGE_HANDLER(WM_PAINT, OnPaint)
    MESSAGE_HANDLER(WM_TIMER, OnTimer)
    MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
    MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
    MESSAGE_HANDLER(WM_SETCURSOR, OnSetCursor)
    MESSAGE_HANDLER(WM_MOUSELEAVE, OnMouseLeave)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    END_MSG_MAP()

private:
    LRESULT OnShowEntries(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnRefresh(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnPaint(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnTimer(UINT, WPARAM wParam, LPARAM, bool&);
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM lParam, bool&);
    LRESULT OnLButtonDown(UINT, WPARAM, LPARAM lParam, bool&);
    LRESULT OnSetCursor(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnMouseLeave(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool&);

    // With the lock held: drops entries whose column is gone and lays out the rest.
    void LayOutLocked();
    void Show();
    void Hide();
    void StopTimer();
    NotifyTextSize MeasureText(const std::string& text, bool bold) const;
    NotifyTextSize MeasureOnScreen(const std::string& text, bool bold) const;
    bool ShowsTitles() const;
    // The entry and item under a client point; false for none.
    bool HitTest(POINT pt, Entry& entry, int& item) const;
    void Paint(HDC dc);

    mutable std::mutex m_lock;
    std::vector<Entry> m_entries;
    // The texts the layout was made from, in the order of m_entries.
    std::vector<NotifyEntryText> m_texts;
    NotifyLayout m_layout;
    std::atomic<HWND> m_window{nullptr};
    std::atomic<bool> m_off{false};
    std::atomic<bool> m_posted{false};
    HWND m_owner = nullptr;
    HICON m_icon = nullptr;
    int m_iconWidth = 0;
    int m_iconHeight = 0;
    CFontHandle m_font;
    CFontHandle m_boldFont;
    RECT m_covered = {};
    UINT_PTR m_timer = 0;
    HCURSOR m_cursor = nullptr;
    bool m_tracking = false;
    std::string m_lineFormat = "'%s' updated (new records:%d)";
    ColumnLookup m_lookup;
    NotifyMeasure m_measure;
    // The sizes of the texts measured while shown, in the normal and the bold font.
    static constexpr std::size_t kMaxMeasured = 256;
    mutable std::unordered_map<std::string, NotifyTextSize> m_measured[2];
};
