/*
 * Collects new-item notices from update threads and shows them in a topmost popup with rounded
 * corners near the taskbar. AddEntry appends under m_lock and posts one show message to the
 * popup's window; Show then lays the entries out, sizes and places the window, and starts the hide
 * timer. Layout, painting and clicks look each column up by id through m_lookup, and entries whose
 * column is gone are dropped during layout. Hide, whether from the timer or a click, clears the
 * entries, texts, layout, measure cache and covered area, so the next Show starts from nothing.
 */
#include "mainwindow/win/NotifyPopup.h"

#include "columns/Settings.h"
#include "foundation/win/Taskbar.h"
#include "framework/win/Gdi.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/win/FrontWindow.h"

#include <windowsx.h>

#include <algorithm>

namespace {

// Guards g_instance, so that AddEntryToInstance and destruction cannot overlap.
std::mutex g_instanceLock;
CNotifyPopup* g_instance = nullptr;

constexpr COLORREF kLineColor = 0x800000;
constexpr COLORREF kTitleColor = 0xc00000;
constexpr int kIconSize = 32;
constexpr int kCorner = 15;

HFONT MakeFont(bool bold) {
    LOGFONTA lf = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    if (bold)
        lf.lfWeight = FW_BOLD;
    return ::CreateFontIndirectA(&lf);
}

RECT ToRect(const CPaneRect& r, int dx, int dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

} // namespace

CNotifyPopup::CNotifyPopup() : m_font(MakeFont(false)), m_boldFont(MakeFont(true)) {
    std::lock_guard<std::mutex> lock(g_instanceLock);
    // Only the first popup constructed becomes the process-wide instance; later ones never replace
    // it.
    if (!g_instance)
        g_instance = this;
}

CNotifyPopup::~CNotifyPopup() {
    {
        std::lock_guard<std::mutex> lock(g_instanceLock);
        // A popup clears the instance only if it is that instance.
        if (g_instance == this)
            g_instance = nullptr;
    }
    if (m_hWnd && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
}

HWND CNotifyPopup::Create(HWND owner) {
    m_owner = owner;
    RECT rc = {0, 0, 0, 0};
    const HWND hwnd =
        CWindowImpl::Create(owner, rc, "", WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
    // The handle is stored atomically because worker threads read it in AddEntry and PostRefresh.
    m_window.store(hwnd);
    return hwnd;
}

void CNotifyPopup::SetIcon(HICON icon) {
    m_icon = icon;
    // Without an icon its width and height are zero, so the layout and the text's left edge leave
    // no space for it.
    m_iconWidth = icon ? kIconSize : 0;
    m_iconHeight = icon ? kIconSize : 0;
}

void CNotifyPopup::AddEntry(Entry entry) {
    // Only a popup that is off drops entries; a busy one keeps them for its next layout.
    if (m_off.load())
        return;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_entries.push_back(std::move(entry));
        // The oldest entry is dropped once the limit is passed: the 65th entry makes the size 65,
        // which is over 64, so the first entry is erased.
        if (m_entries.size() > kMaxEntries)
            m_entries.erase(m_entries.begin());
    }
    const HWND hwnd = m_window.load();
    // One show message waits at a time; it lays out every entry that came before it runs.
    if (hwnd && !m_posted.exchange(true) && !::PostMessageA(hwnd, kShowMessage, 0, 0))
        m_posted.store(false);
}

void CNotifyPopup::AddEntryToInstance(Entry entry) {
    std::lock_guard<std::mutex> lock(g_instanceLock);
    if (g_instance)
        g_instance->AddEntry(std::move(entry));
}

std::size_t CNotifyPopup::GetEntryCount() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_entries.size();
}

bool CNotifyPopup::ShowsTitles() const {
    return g_Settings.silenceTitles;
}

NotifyTextSize CNotifyPopup::MeasureText(const std::string& text, bool bold) const {
    // A test's measure function bypasses the cache.
    if (m_measure)
        return m_measure(text, bold);
    // While shown the same lines are laid out again with every entry that arrives; each
    // measure costs a device context of the screen, so a text is measured once.
    auto& measured = m_measured[bold ? 1 : 0];
    const auto known = measured.find(text);
    if (known != measured.end())
        return known->second;
    // At 256 texts the whole cache is cleared and refilled, rather than evicting single entries.
    if (measured.size() >= kMaxMeasured)
        measured.clear();
    const NotifyTextSize size = MeasureOnScreen(text, bold);
    measured.emplace(text, size);
    return size;
}

NotifyTextSize CNotifyPopup::MeasureOnScreen(const std::string& text, bool bold) const {
    CScreenDC dc;
    CSelectObject select(dc, bold ? m_boldFont.Get() : m_font.Get());
    SIZE size = {};
    ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // When the extent has no height, the font's height is used, so that line still takes a row.
    if (size.cy == 0) {
        TEXTMETRICA tm = {};
        ::GetTextMetricsA(dc, &tm);
        size.cy = tm.tmHeight;
    }
    return NotifyTextSize{size.cx, size.cy};
}

void CNotifyPopup::LayOutLocked() {
    std::vector<Entry> kept;
    m_texts.clear();
    for (Entry& entry : m_entries) {
        ColumnInfo info;
        // Entries without a lookup or without a column are left out of both the kept entries and
        // the texts, which keeps the two vectors index-aligned.
        if (!m_lookup || !m_lookup(entry.columnId, info))
            continue; // its column left the tree
        NotifyEntryText text;
        text.line = FormatNotifyLine(m_lineFormat, info.title, info.newCount);
        for (const CItemRef& item : entry.items)
            text.titles.push_back(item ? item->GetTitle() : std::string());
        text.more = entry.more;
        m_texts.push_back(std::move(text));
        kept.push_back(std::move(entry));
    }
    m_entries.swap(kept);
    m_layout = LayoutNotifyEntries(
        m_texts, ShowsTitles(),
        [this](const std::string& text, bool bold) { return MeasureText(text, bold); }, m_iconWidth,
        m_iconHeight);
}

LRESULT CNotifyPopup::OnShowEntries(UINT, WPARAM, LPARAM, bool&) {
    // The flag is cleared before the work, so an entry that arrives during Show posts a new
    // message.
    m_posted.store(false);
    if (!m_off.load())
        Show();
    return 0;
}

void CNotifyPopup::Show() {
    StopTimer();
    int width = 0;
    int height = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        LayOutLocked();
        // With nothing to show, Show returns with the timer already stopped and the window
        // untouched.
        if (m_layout.IsEmpty())
            return;
        width = m_layout.width;
        height = m_layout.height;
    }
    const bool visible = ::IsWindowVisible(m_hWnd) != FALSE;
    const int shownWidth = m_covered.right - m_covered.left;
    const int shownHeight = m_covered.bottom - m_covered.top;
    if (visible) {
        // While shown the window only grows.
        width = std::max<int>(width, shownWidth);
        height = std::max<int>(height, shownHeight);
    }
    // A shown window of the same size stays where it is with its shape: each of these costs a
    // round trip to the display, and during Update All entries arrive one after another.
    if (!visible || width != shownWidth || height != shownHeight) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, width, height,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        ::SetWindowRgn(m_hWnd, ::CreateRoundRectRgn(0, 0, width + 1, height + 1, kCorner, kCorner),
                       FALSE);
        PlaceNearTaskbar(m_hWnd, true, false);
        ::GetWindowRect(m_hWnd, &m_covered);
    }
    if (visible)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    else
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    // A delay of zero or less becomes one second.
    const int delay = std::max(1, g_Settings.popupDelay);
    m_timer = ::SetTimer(m_hWnd, IDT_HIDE, static_cast<UINT>(delay) * 1000u, nullptr);
}

void CNotifyPopup::Refresh() {
    if (!::IsWindowVisible(m_hWnd))
        return;
    // Refresh does nothing while the window is hidden; a layout left empty hides the window.
    bool empty = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        LayOutLocked();
        empty = m_layout.IsEmpty();
    }
    if (empty)
        Hide();
    else
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CNotifyPopup::PostRefresh() {
    if (const HWND hwnd = m_window.load())
        ::PostMessageA(hwnd, kRefreshMessage, 0, 0);
}

LRESULT CNotifyPopup::OnRefresh(UINT, WPARAM, LPARAM, bool&) {
    Refresh();
    return 0;
}

void CNotifyPopup::StopTimer() {
    if (m_timer) {
        ::KillTimer(m_hWnd, IDT_HIDE);
        m_timer = 0;
    }
}

void CNotifyPopup::Hide() {
    StopTimer();
    ::ShowWindow(m_hWnd, SW_HIDE);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_entries.clear();
        m_texts.clear();
        m_layout = NotifyLayout();
    }
    m_measured[0].clear();
    m_measured[1].clear();
    // The covered area is reset, so the next Show does not grow from the old size.
    m_covered = RECT{};
    ::SetWindowRgn(m_hWnd, nullptr, FALSE);
}

LRESULT CNotifyPopup::OnTimer(UINT, WPARAM wParam, LPARAM, bool& handled) {
    // Timers other than the hide timer are passed on as unhandled.
    if (wParam != IDT_HIDE) {
        handled = false;
        return 0;
    }
    Hide();
    return 0;
}

void CNotifyPopup::Paint(HDC dc) {
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    CRgnHandle region(::CreateRectRgn(0, 0, 0, 0));
    // The rounded window region is filled and framed; the client rectangle is used when the window
    // has no region.
    if (::GetWindowRgn(m_hWnd, region) == ERROR)
        region = CRgnHandle(::CreateRectRgnIndirect(&client));
    ::FillRgn(dc, region, ::GetSysColorBrush(COLOR_INFOBK));
    ::FrameRgn(dc, region, ::GetSysColorBrush(COLOR_SCROLLBAR), 2, 2);
    ::FrameRgn(dc, region, ::GetSysColorBrush(COLOR_WINDOWTEXT), 1, 1);

    const int left = NotifyTextLeft(m_iconWidth);
    const int top = NotifyMetrics::kMargin;
    ::SetBkMode(dc, TRANSPARENT);
    const UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS | DT_END_ELLIPSIS;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const bool titles = ShowsTitles();
        for (std::size_t i = 0; i < m_layout.places.size(); ++i) {
            // The layout's places start at entry firstShown, so place i draws the text at
            // firstShown + i.
            const std::size_t index = m_layout.firstShown + i;
            if (index >= m_texts.size())
                break;
            const NotifyEntryPlace& place = m_layout.places[i];
            const NotifyEntryText& text = m_texts[index];
            CSelectObject bold(dc, m_boldFont.Get());
            ::SetTextColor(dc, kLineColor);
            RECT rc = ToRect(place.line, left, top);
            ::DrawTextA(dc, text.line.c_str(), static_cast<int>(text.line.size()), &rc, format);
            if (!titles)
                continue;
            CSelectObject normal(dc, m_font.Get());
            ::SetTextColor(dc, kTitleColor);
            for (std::size_t k = 0; k < place.items.size() && k < text.titles.size(); ++k) {
                RECT item = ToRect(place.items[k], left, top);
                ::DrawTextA(dc, text.titles[k].c_str(), static_cast<int>(text.titles[k].size()),
                            &item, format);
            }
            if (!place.more.IsEmpty()) {
                RECT more = ToRect(place.more, left, top);
                ::DrawTextA(dc, "...", 3, &more, DT_SINGLELINE | DT_NOPREFIX);
            }
        }
    }
    if (m_icon)
        ::DrawIconEx(dc, NotifyMetrics::kMargin, NotifyMetrics::kMargin, m_icon, m_iconWidth,
                     m_iconHeight, 0, nullptr, DI_NORMAL);
}

LRESULT CNotifyPopup::OnPaint(UINT, WPARAM, LPARAM, bool&) {
    CPaintDC dc(m_hWnd);
    Paint(dc);
    return 0;
}

bool CNotifyPopup::HitTest(POINT pt, Entry& entry, int& item) const {
    std::lock_guard<std::mutex> lock(m_lock);
    std::size_t index = 0;
    // The point is moved into layout coordinates, the same offset Paint adds through ToRect.
    if (!HitTestNotify(m_layout, ShowsTitles(), pt.x - NotifyTextLeft(m_iconWidth),
                       pt.y - NotifyMetrics::kMargin, index, item) ||
        index >= m_entries.size())
        return false;
    // The entry is copied under the lock, so the caller can still use it after Hide clears the
    // list.
    entry = m_entries[index];
    return true;
}

LRESULT CNotifyPopup::OnMouseMove(UINT, WPARAM, LPARAM lParam, bool&) {
    // Leave tracking is requested once each time the mouse enters, so that WM_MOUSELEAVE resets
    // m_tracking.
    if (!m_tracking) {
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, m_hWnd, 0};
        m_tracking = ::TrackMouseEvent(&track) != FALSE;
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
    Entry entry;
    int item = -1;
    const POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const HCURSOR cursor = ::LoadCursor(nullptr, HitTest(pt, entry, item) ? IDC_HAND : IDC_ARROW);
    if (cursor != m_cursor) {
        m_cursor = cursor;
        ::SetCursor(cursor);
    }
    return 0;
}

// Returning TRUE stops the default handling from replacing that cursor.
LRESULT CNotifyPopup::OnSetCursor(UINT, WPARAM, LPARAM, bool&) {
    // The cursor the mouse move chose stays.
    return TRUE;
}

LRESULT CNotifyPopup::OnMouseLeave(UINT, WPARAM, LPARAM, bool&) {
    m_tracking = false;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return 0;
}

LRESULT CNotifyPopup::OnLButtonDown(UINT, WPARAM, LPARAM lParam, bool&) {
    if (m_off.load())
        return 0;
    Entry entry;
    int item = -1;
    const POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // The hit test runs before Hide clears the entries and the layout.
    const bool hit = HitTest(pt, entry, item);
    if (m_owner) {
        ::ShowWindow(m_owner, SW_SHOW);
        BringProgramForward(m_owner);
    }
    Hide();
    if (!hit || !m_owner)
        return 0;
    // The column is looked up now: it may have left the tree since the layout.
    ColumnInfo info;
    if (!m_lookup || !m_lookup(entry.columnId, info) || !info.entry)
        return 0;
    CFeedItem* selected = nullptr;
    // Out-of-range item indexes, including -1 for the line itself, select the column with no item.
    if (item >= 0 && static_cast<std::size_t>(item) < entry.items.size())
        selected = entry.items[static_cast<std::size_t>(item)].Get();
    ::SendMessageA(m_owner, UWM_SELECTENTRY, reinterpret_cast<WPARAM>(info.entry),
                   reinterpret_cast<LPARAM>(selected));
    return 0;
}

LRESULT CNotifyPopup::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    StopTimer();
    // Once the handle is cleared, AddEntry and PostRefresh stop posting to the destroyed window;
    // handled is false so default destruction still runs.
    m_window.store(nullptr);
    handled = false;
    return 0;
}
