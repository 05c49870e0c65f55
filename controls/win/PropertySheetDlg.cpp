#include "controls/win/PropertySheetDlg.h"

#include "controls/SheetLayout.h"
#include "controls/win/LanguageSelection.h"
#include "controls/win/LanguageTable.h"
#include "controls/win/LookSystem.h"
#include "framework/win/DialogTemplate.h"

#include <algorithm>

namespace {
// The list's sunken edges and the gap its items leave around their text.
constexpr int kListTextMargins = 12;

// The kept text of a slot, or the text by id when the language was never initialised.
std::string Text(const std::string& kept, int id) {
    return kept.empty() ? LoadUiString(id) : kept;
}
} // namespace

CPropertySheetDlg::CPropertySheetDlg()
    : m_font(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))) {}

CPropertySheetDlg::~CPropertySheetDlg() = default;

void CPropertySheetDlg::AddPage(CPropertySheetPage* page) {
    m_pages.push_back(page);
    m_visited.push_back(false);
    m_made.push_back(false);
}

bool CPropertySheetDlg::IsVisited(int index) const {
    return index >= 0 && index < GetPageCount() && m_visited[static_cast<size_t>(index)];
}

CPropertySheetPage* CPropertySheetDlg::Current() const {
    if (m_current < 0 || m_current >= GetPageCount())
        return nullptr;
    return m_pages[static_cast<size_t>(m_current)];
}

INT_PTR CPropertySheetDlg::DoModal(HWND owner) {
    // WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // WS_EX_CONTROLPARENT | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME.
    CDialogTemplate dialog(0x94C80080, 0x00010101, 0, 0, 100, 100, "");
    return DoModalIndirect(dialog.Get(), owner);
}

HWND CPropertySheetDlg::MakePage(size_t index) {
    CPropertySheetPage* page = m_pages[index];
    if (m_made[index])
        return page->GetPageWindow();
    m_made[index] = true;
    HWND window = page->Create(m_hWnd);
    if (window) {
        // Ahead of the list and the buttons, as the pages made at the opening: Tab goes
        // through the page first whenever it was made.
        ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    }
    return window;
}

LRESULT CPropertySheetDlg::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    // The sheet opens with the page in front made; every other page is made when it is first
    // shown (making all of them held the window for a quarter of a second), so only its size
    // is read now, for the sheet to fit the largest.
    m_pageMinimum = {0, 10};
    for (size_t i = 0; i < m_pages.size(); ++i) {
        SIZE size = {};
        if (static_cast<int>(i) == m_current || !m_pages[i]->MeasureBeforeCreate(m_hWnd, size)) {
            HWND window = MakePage(i);
            if (!window)
                continue;
            RECT rc;
            ::GetWindowRect(window, &rc);
            size = {rc.right - rc.left, rc.bottom - rc.top};
        }
        m_pageMinimum.cx = std::max<LONG>(m_pageMinimum.cx, size.cx);
        m_pageMinimum.cy = std::max<LONG>(m_pageMinimum.cy, size.cy);
    }
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    auto button = [&](int id, const std::string& text) {
        HWND hwnd = ::CreateWindowExA(
            0, "BUTTON", text.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 80,
            20, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        ::SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        return hwnd;
    };
    m_ok = button(IDOK, Text(g_CommonTexts.sheetOk, 523));
    m_cancel = button(IDCANCEL, Text(g_CommonTexts.sheetCancel, 524));
    m_help = button(kSheetHelpId, Text(g_CommonTexts.sheetHelp, 533));
    if (GetOsClass() < kOsWinXp) {
        HWND buttons[3] = {m_ok, m_cancel, m_help};
        for (size_t i = 0; i < 3; ++i)
            if (m_imageButtons[i].SubclassWindow(buttons[i]))
                m_imageButtons[i].LoadStateImages(270, nullptr, 5);
    }
    m_list = ::CreateWindowExA(
        WS_EX_CLIENTEDGE, "LISTBOX", "",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, 0,
        100, 100, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSheetListId)), instance,
        nullptr);
    ::SendMessageA(m_list, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    // The list grows with its longest title (a translated one may be longer than the English).
    HDC dc = ::GetDC(m_list);
    HGDIOBJ oldFont = ::SelectObject(dc, m_font);
    int widestTitle = 0;
    for (CPropertySheetPage* page : m_pages) {
        const std::string title = page->GetTitle();
        ::SendMessageA(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
        SIZE extent = {};
        ::GetTextExtentPoint32A(dc, title.c_str(), static_cast<int>(title.size()), &extent);
        widestTitle = std::max<int>(widestTitle, extent.cx);
    }
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(m_list, dc);
    m_listWidth = widestTitle + kListTextMargins;
    if (CPropertySheetPage* page = Current()) {
        m_visited[static_cast<size_t>(m_current)] = true;
        page->OnSetActive();
    }
    SetWindowText(m_title);
    RECT none = {0, 0, 2, 2};
    m_verticalLine.Create(m_hWnd, none);
    m_horizontalLine.Create(m_hWnd, none);
    ::SendMessageA(m_list, LB_SETCURSEL, static_cast<WPARAM>(m_current), 0);
    UpdateLayout();
    CenterWindow();
    return TRUE;
}

void CPropertySheetDlg::UpdateLayout() {
    const SheetLayout s = LayoutSheet(m_pageMinimum.cx, m_pageMinimum.cy,
                                      ::GetSystemMetrics(SM_CYCAPTION), m_listWidth);
    m_pageLeft = s.page.left;
    SetWindowPos(nullptr, 0, 0, s.width, s.windowHeight, SWP_NOMOVE | SWP_NOZORDER);
    if (CPropertySheetPage* page = Current())
        if (HWND window = page->GetPageWindow())
            ::SetWindowPos(window, nullptr, s.page.left, s.page.top, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    auto place = [](HWND hwnd, const CPaneRect& r) {
        if (hwnd)
            ::MoveWindow(hwnd, r.left, r.top, r.Width(), r.Height(), TRUE);
    };
    place(m_list, s.list);
    place(m_help, s.help);
    place(m_cancel, s.cancel);
    place(m_ok, s.ok);
    place(m_verticalLine, s.verticalLine);
    place(m_horizontalLine, s.horizontalLine);
}

void CPropertySheetDlg::SetActivePage(int index) {
    if (index == m_current || !m_hWnd || index < 0 || index >= GetPageCount())
        return;
    if (CPropertySheetPage* page = Current()) {
        // A page is not left holding a value it cannot take: leaving would store it.
        if (!page->CheckValues(false)) {
            ::SendMessageA(m_list, LB_SETCURSEL, static_cast<WPARAM>(m_current), 0);
            page->CheckValues(true);
            return;
        }
        page->OnKillActive();
        if (HWND window = page->GetPageWindow())
            ::ShowWindow(window, SW_HIDE);
    }
    m_current = index;
    CPropertySheetPage* page = Current();
    if (HWND window = MakePage(static_cast<size_t>(index)))
        ::SetWindowPos(window, nullptr, m_pageLeft, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    m_visited[static_cast<size_t>(index)] = true;
    page->OnSetActive();
    ::SendMessageA(m_list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

LRESULT CPropertySheetDlg::OnListSelection(WORD, WORD, HWND, bool&) {
    LRESULT selection = ::SendMessageA(m_list, LB_GETCURSEL, 0, 0);
    if (selection != LB_ERR)
        SetActivePage(static_cast<int>(selection));
    return 0;
}

LRESULT CPropertySheetDlg::OnOK(WORD, WORD, HWND, bool&) {
    // Nothing is applied while the page in front holds a value it cannot take (the others
    // were checked when they were left).
    if (CPropertySheetPage* page = Current()) {
        if (!page->CheckValues(false)) {
            page->CheckValues(true);
            return 0;
        }
    }
    if (CPropertySheetPage* page = Current())
        page->OnKillActive();
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_visited[i])
            m_pages[i]->OnOK();
    EndDialog(1);
    return 0;
}

LRESULT CPropertySheetDlg::OnCancel(WORD, WORD, HWND, bool&) {
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_visited[i])
            m_pages[i]->OnCancel();
    EndDialog(2);
    return 0;
}

LRESULT CPropertySheetDlg::OnHelp(WORD, WORD, HWND, bool&) {
    if (CPropertySheetPage* page = Current())
        page->OnHelp();
    return 0;
}
