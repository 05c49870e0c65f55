/*
 * Builds and runs the blog editor window. On WM_CREATE it fills the rebar with the command bar,
 * the toolbar and the post bar, then puts the design, source and preview views in a tab window
 * that serves as the frame's client. The entry's HTML lives in m_body and moves between views only
 * on a tab change: PullHtmlFromActiveView reads it from the view being left and
 * PushHtmlToActiveView writes it into the view shown, both choosing the view by m_viewMode. Close
 * and minimise hide the window and save its placement for ShowEditor.
 */
#include "blog/win/BlogEditorFrame.h"

#include "blog/BlogContent.h"
#include "blog/BlogSettingsRules.h"
#include "blog/win/ColorSwatchMenu.h"
#include "columns/Settings.h"
#include "controls/win/LanguageTable.h"
#include "controls/win/WindowHelpers.h"
#include "framework/win/ToolBarResource.h"

namespace {
constexpr UINT kToolBarId = 0xE800;
constexpr UINT kSourceViewId = 1;
constexpr UINT kDesignViewId = 2;
constexpr UINT kPreviewViewId = 3;
// The editor's own keys (Ctrl+C, Ctrl+F); the other shortcuts reach it through the main
// frame's table.
constexpr int kEditorAccelerators = 415;
// The program's icon (the main frame's).
constexpr int kProgramIcon = 128;
} // namespace

// m_placement gets its length at once because the placement calls require it, but m_hasPlacement
// stays false until a placement is really saved.
CBlogEditorFrame::CBlogEditorFrame(IBlogBrowserFactory* browsers) : m_browsers(browsers) {
    m_placement.length = sizeof(m_placement);
    m_placement.showCmd = SW_SHOWNORMAL;
}

// WM_CLOSE runs OnClose, which leaves the message loop before the window is destroyed; the later
// LeaveMessageLoop call then returns at once because m_inMessageLoop is already false.
CBlogEditorFrame::~CBlogEditorFrame() {
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        ::SendMessageA(m_hWnd, WM_CLOSE, 0, 0);
        ::DestroyWindow(m_hWnd);
    }
    LeaveMessageLoop();
    if (m_colorMenu)
        ::DestroyMenu(m_colorMenu);
}

// 640 by 480 at (80, 60); without WS_VISIBLE the window is created hidden and stays so until
// shown.
HWND CBlogEditorFrame::CreateEditor() {
    RECT rect = {80, 60, 80 + 640, 60 + 480};
    return Create(nullptr, rect, "Blogger", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0);
}

LRESULT CBlogEditorFrame::OnCreate(UINT, WPARAM, LPARAM, bool&) {
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    HICON icon = static_cast<HICON>(
        ::LoadImageA(instance, MAKEINTRESOURCEA(kProgramIcon), IMAGE_ICON, 16, 16, LR_SHARED));
    if (icon)
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    // A null table is allowed: PreTranslateMessage then translates nothing.
    m_accelerators = ::LoadAcceleratorsA(instance, MAKEINTRESOURCEA(kEditorAccelerators));
    // Bars come before views because UIAddToolBar and UIAddMenu need the toolbar and the command
    // bar's menu, and UpdateLayout fits the tab window made in CreateViews below the rebar.
    CreateBars();
    CreateViews();
    UIAddToolBar(m_toolbar);
    UIAddMenu(m_cmdBar.GetMenu());
    UpdateCategoryBox();
    // Registered only when a loop is running; m_inMessageLoop records it so LeaveMessageLoop
    // removes the filter and idle handler only when they were added, and only once.
    if (CMessageLoop* loop = CMessageLoop::Current()) {
        loop->AddMessageFilter(this);
        loop->AddIdleHandler(this);
        m_inMessageLoop = true;
    }
    // Sizes the rebar and the tab window, which was created with an empty rectangle.
    UpdateLayout();
    return 0;
}

void CBlogEditorFrame::CreateBars() {
    CreateSimpleReBar();
    m_look.Attach(m_hWndReBar);
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    HMENU menu = ::LoadMenuA(instance, MAKEINTRESOURCEA(IDR_BLOG_EDITOR));
    if (menu)
        TranslateMenu(menu, IDR_BLOG_EDITOR);
    // The menu is handed to the command bar; when the bar cannot be made it is destroyed here, as
    // nothing else holds it. SetMenu(nullptr) keeps the frame from showing a classic menu bar as
    // well.
    if (m_cmdBar.Create(m_hWndReBar, m_hWnd) && menu)
        m_cmdBar.AttachMenu(menu);
    else if (menu)
        ::DestroyMenu(menu);
    ::SetMenu(m_hWnd, nullptr);

    m_toolbar = CreateToolBarFromResource(m_hWndReBar, IDR_BLOG_TOOLBAR, kToolBarId, true);
    if (m_toolbar) {
        // Texts beside the images, and only on the buttons that have one.
        ::SetWindowLongPtrA(m_toolbar, GWL_STYLE,
                            ::GetWindowLongPtrA(m_toolbar, GWL_STYLE) | TBSTYLE_LIST);
        ::SendMessageA(m_toolbar, TB_SETEXTENDEDSTYLE, 0,
                       TBSTYLE_EX_DRAWDDARROWS | TBSTYLE_EX_MIXEDBUTTONS);
        SetToolbarButtonText(m_toolbar, ID_BLOG_SETTINGS, LoadUiString(IDS_BLOG_SETTINGS_BUTTON));
        SetToolbarButtonText(m_toolbar, ID_BLOG_POST, LoadUiString(IDS_BLOG_POST_BUTTON));
        // The drop-down arrow makes a click on it send TBN_DROPDOWN, which OnToolBarDropDown turns
        // into the swatch popup.
        SetToolBarButtonDropDown(m_toolbar, ID_BLOG_FONT_COLOR);
        ::SendMessageA(m_toolbar, TB_AUTOSIZE, 0, 0);
        // After the autosize the toolbar window is resized to the total size of its buttons so its
        // band fits them; if TB_GETMAXSIZE fails the size is left alone.
        SIZE size = {};
        if (::SendMessageA(m_toolbar, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size)))
            ::SetWindowPos(m_toolbar, nullptr, 0, 0, size.cx, size.cy,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_look.AddToolBar(m_toolbar);
    }
    m_postBar.Create(m_hWndReBar, m_hWnd);
    AddReBarBand(m_cmdBar, false, true);
    AddReBarBand(m_toolbar, true);
    // The post bar gets a band only when its dialog was created.
    if (m_postBar.m_hWnd) {
        m_postBar.ShowWindow(SW_SHOW);
        AddReBarBand(m_postBar, true, true);
    }

    // Loaded once and destroyed in the destructor; its first popup holds the owner-drawn swatches
    // that OnMeasureItem and OnDrawItem handle.
    m_colorMenu = ::LoadMenuA(instance, MAKEINTRESOURCEA(IDR_BLOG_COLORS));
    if (m_colorMenu)
        PrepareColorMenu(::GetSubMenu(m_colorMenu, 0));
}

void CBlogEditorFrame::CreateViews() {
    RECT none = {0, 0, 0, 0};
    // Empty rectangle: once m_hWndClient points at the tabs, the frame's layout gives them the
    // room under the rebar.
    m_tabs.Create(m_hWnd, none, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    m_hWndClient = m_tabs.m_hWnd;

    // Each page is a browser of the program's when it gave one, else a blank pane.
    auto makePane = [this](bool design, UINT id) {
        std::unique_ptr<IBlogBrowserPane> pane;
        if (m_browsers)
            pane = m_browsers->MakePane(design);
        // The blank pane stands in for a missing factory, a factory that returns no pane, and a
        // pane whose window could not be created.
        if (!pane || !pane->CreatePane(m_tabs.m_hWnd, id)) {
            pane = std::make_unique<CBlankBrowserPane>();
            pane->CreatePane(m_tabs.m_hWnd, id);
        }
        return pane;
    };
    m_designPane = makePane(true, kDesignViewId);
    m_design.SetSurface(m_designPane.get());
    m_previewPane = makePane(false, kPreviewViewId);
    m_preview.SetSurface(m_previewPane.get());
    m_source.Create(m_tabs.m_hWnd, none, kSourceViewId);
    UseEntryCodePage();
    if (m_source.m_hWnd)
        m_source.ShowWindow(SW_HIDE);

    // Tabs are added in the order of the ViewMode values (design 0, source 1, preview 2), because
    // SelectView and OnTabNotify use tab indexes directly as modes.
    CTabStripCtrl& strip = m_tabs.GetStrip();
    strip.AddTab(m_designPane->GetPaneWindow(), LoadUiString(IDS_BLOG_TAB_EDIT));
    strip.AddTab(m_source.m_hWnd, LoadUiString(IDS_BLOG_TAB_HTML));
    strip.AddTab(m_previewPane->GetPaneWindow(), LoadUiString(IDS_BLOG_TAB_PREVIEW));
    // The first tab is the one shown; the others wait hidden.
    ::ShowWindow(m_previewPane->GetPaneWindow(), SW_HIDE);
    // Matches the first tab shown, so the first tab change pulls the HTML from the design view.
    m_viewMode = kDesignView;
}

void CBlogEditorFrame::UpdateCategoryBox() {
    m_postBar.EnableCategories(BlogCategoriesApply(g_Settings.blogger));
}

LRESULT CBlogEditorFrame::OnClose(UINT, WPARAM, LPARAM, bool&) {
    LeaveMessageLoop();
    return 0;
}

// Reached from OnClose and from the destructor; the flag makes the second call return at once.
void CBlogEditorFrame::LeaveMessageLoop() {
    if (!m_inMessageLoop)
        return;
    m_inMessageLoop = false;
    if (CMessageLoop* loop = CMessageLoop::Current()) {
        loop->RemoveMessageFilter(this);
        loop->RemoveIdleHandler(this);
    }
}

LRESULT CBlogEditorFrame::OnSysCommand(UINT, WPARAM wParam, LPARAM, bool& handled) {
    // The system uses the low four bits of SC_ values, so they are masked off before comparing.
    const UINT command = static_cast<UINT>(wParam & 0xFFF0);
    // Close and minimise only hide the editor, so its window, views and entry stay alive; every
    // other command goes on with handled false to the chained maps.
    if (command == SC_CLOSE || command == SC_MINIMIZE) {
        HideEditor();
        return 0;
    }
    handled = false;
    return 0;
}

void CBlogEditorFrame::HideEditor() {
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    // Example: hidden while minimised from a maximised state, flags holds WPF_RESTORETOMAXIMIZED,
    // so SW_SHOWMAXIMIZED is saved. If the placement cannot be read, the earlier saved one is kept
    // and the window is still hidden.
    if (::GetWindowPlacement(m_hWnd, &placement)) {
        // A window hidden from its minimised state comes back as it was before.
        if (placement.showCmd == SW_SHOWMINIMIZED || placement.showCmd == SW_MINIMIZE)
            placement.showCmd =
                (placement.flags & WPF_RESTORETOMAXIMIZED) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
        m_placement = placement;
        m_hasPlacement = true;
        if (m_placementListener)
            m_placementListener(m_placement);
    }
    ShowWindow(SW_HIDE);
}

void CBlogEditorFrame::ShowEditor() {
    if (!m_hWnd)
        return;
    // Plain SW_SHOW is the fallback when no placement was saved, restoring it failed, or the
    // restored placement left the window hidden.
    if (!m_hasPlacement || !RestoreWindowPlacement(m_placement, m_hWnd) || !IsWindowVisible())
        ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_hWnd);
}

void CBlogEditorFrame::SetSavedPlacement(const WINDOWPLACEMENT& placement) {
    m_placement = placement;
    // The length is reset to the structure's size so a stored placement still passes to the
    // placement calls.
    m_placement.length = sizeof(m_placement);
    m_hasPlacement = true;
}

bool CBlogEditorFrame::GetSavedPlacement(WINDOWPLACEMENT& placement) const {
    if (!m_hasPlacement)
        return false;
    placement = m_placement;
    return true;
}

bool CBlogEditorFrame::HasFocusInside() const {
    HWND focus = ::GetFocus();
    return m_hWnd && focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
}

bool CBlogEditorFrame::PreTranslateMessage(MSG* msg) {
    // Only keyboard messages aimed at this window or one of its children go through the editor's
    // table; every other message returns false and is left to the loop.
    if (!m_hWnd || !m_accelerators || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return false;
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd))
        return false;
    // True means the key became a WM_COMMAND here, so the loop does not dispatch the message.
    return ::TranslateAcceleratorA(m_hWnd, m_accelerators, msg) != 0;
}

bool CBlogEditorFrame::OnIdle() {
    // Refreshes the states of the items registered with UIAddToolBar and UIAddMenu.
    UIUpdate();
    return false;
}

void CBlogEditorFrame::UseEntryCodePage() {
    // The entry is kept in UTF-8, as the source view's component holds it and the design view's
    // document gives it: no view narrows it to a code page that lacks some of its characters.
    m_source.SetTextCodePage(CharsetUtf8);
}

void CBlogEditorFrame::LoadPost(const std::string& body, const std::string& title) {
    // m_body is the copy that tab changes move between views.
    m_body = body;
    UseEntryCodePage();
    if (m_source.m_hWnd)
        m_source.SetText(body);
    // Source and design get the body at once; the preview only when it is shown, since otherwise
    // PushHtmlToActiveView fills it when its tab is selected.
    m_design.SetHtml(body);
    if (m_viewMode == kPreviewView)
        m_preview.SetHtml(body);
    m_postBar.SetTitle(title);
}

void CBlogEditorFrame::PullHtmlFromActiveView() {
    UseEntryCodePage();
    // Reads the view named by m_viewMode, so OnTabNotify sets it to the view being left first; the
    // preview is read-only and gives nothing back.
    switch (m_viewMode) {
    case kSourceView:
        if (m_source.m_hWnd)
            m_body = m_source.GetText();
        break;
    case kDesignView: {
        // Without a document to read (no HTML engine) the entry stays as it was.
        std::string html;
        if (m_design.ReadHtml(html))
            m_body = html;
        break;
    }
    case kPreviewView:
        break;
    }
}

void CBlogEditorFrame::PushHtmlToActiveView() {
    UseEntryCodePage();
    // The source view is skipped when its window was never created, leaving m_body unchanged.
    switch (m_viewMode) {
    case kSourceView:
        if (m_source.m_hWnd)
            m_source.SetText(m_body);
        break;
    case kDesignView:
        m_design.SetHtml(m_body);
        break;
    case kPreviewView:
        m_preview.SetHtml(m_body);
        break;
    }
}

void CBlogEditorFrame::SelectView(ViewMode mode) {
    // The cast relies on the tab order made in CreateViews.
    m_tabs.GetStrip().SetCurSel(static_cast<int>(mode));
}

LRESULT CBlogEditorFrame::OnTabNotify(UINT, WPARAM, LPARAM lParam, bool& handled) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // handled stays false for every other notification, so the later TBN_DROPDOWN entry and the
    // chained maps still see it.
    handled = false;
    if (!header || !m_tabs.m_hWnd || header->hwndFrom != m_tabs.GetStrip().m_hWnd ||
        static_cast<int>(header->code) != kTabNotifySelChange)
        return 0;
    handled = true;
    const auto* change = reinterpret_cast<const NMTABSELCHANGE*>(lParam);
    // A new index outside 0..2 is swallowed with m_viewMode unchanged.
    if (change->newItem < kDesignView || change->newItem > kPreviewView)
        return 0;
    // The HTML leaves the view that was shown, then goes into the one shown now.
    if (change->oldItem >= kDesignView && change->oldItem <= kPreviewView) {
        // m_viewMode is set to the old tab because the pull reads by it. Example: source (1) to
        // preview (2) copies the source text into m_body, then the preview is given m_body.
        m_viewMode = static_cast<ViewMode>(change->oldItem);
        PullHtmlFromActiveView();
    }
    m_viewMode = static_cast<ViewMode>(change->newItem);
    PushHtmlToActiveView();
    return 0;
}

LRESULT CBlogEditorFrame::OnToolTipText(int, NMHDR* header, bool&) {
    OnToolTipGetDispInfo(reinterpret_cast<NMTTDISPINFOA*>(header));
    return 0;
}

LRESULT CBlogEditorFrame::OnToolBarDropDown(int, NMHDR* header, bool& handled) {
    const auto* drop = reinterpret_cast<const NMTOOLBARA*>(header);
    // Any other drop-down, or a missing colour menu, passes on to the other handlers.
    if (header->hwndFrom != m_toolbar || drop->iItem != ID_BLOG_FONT_COLOR || !m_colorMenu) {
        handled = false;
        return 0;
    }
    // rcButton is in toolbar client coordinates; mapping its two corners to the screen puts the
    // popup under the button's left edge. The chosen swatch reaches this window as WM_COMMAND, in
    // OnColor's range.
    RECT button = drop->rcButton;
    ::MapWindowPoints(m_toolbar, nullptr, reinterpret_cast<POINT*>(&button), 2);
    ::TrackPopupMenu(::GetSubMenu(m_colorMenu, 0), TPM_LEFTALIGN | TPM_TOPALIGN, button.left,
                     button.bottom, 0, m_hWnd, nullptr);
    return TBDDRET_DEFAULT;
}

LRESULT CBlogEditorFrame::OnShowContextMenu(UINT, WPARAM wParam, LPARAM, bool&) {
    // wParam carries the menu's resource id; the menu is translated, tracked at the cursor through
    // the command bar and destroyed once tracking returns.
    HMENU menu =
        ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(static_cast<UINT>(wParam)));
    if (!menu)
        return 0;
    TranslateMenu(menu, static_cast<int>(wParam));
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    m_cmdBar.TrackPopupMenu(::GetSubMenu(menu, 0), TPM_LEFTALIGN | TPM_TOPALIGN, cursor.x,
                            cursor.y);
    ::DestroyMenu(menu);
    return 0;
}

LRESULT CBlogEditorFrame::OnInitMenuPopup(UINT, WPARAM wParam, LPARAM, bool& handled) {
    // The swatches draw themselves; every other popup takes the flat look.
    handled = m_colorMenu && reinterpret_cast<HMENU>(wParam) == ::GetSubMenu(m_colorMenu, 0);
    if (!handled)
        UIUpdate();
    return 0;
}

LRESULT CBlogEditorFrame::OnMeasureItem(UINT, WPARAM, LPARAM lParam, bool& handled) {
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    // Only swatch items are measured here, and TRUE reports them done; other owner-drawn items go
    // down the chain.
    if (!measure || !IsColorMenuItem(measure->CtlType, measure->itemData)) {
        handled = false;
        return 0;
    }
    MeasureColorMenuItem(*measure);
    return TRUE;
}

LRESULT CBlogEditorFrame::OnDrawItem(UINT, WPARAM, LPARAM lParam, bool& handled) {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // Same split as OnMeasureItem: swatches are drawn here, other owner-drawn items are left to
    // the chain.
    if (!draw || !IsColorMenuItem(draw->CtlType, draw->itemData)) {
        handled = false;
        return 0;
    }
    DrawColorMenuItem(*draw);
    return TRUE;
}
