// The address box in the toolbar, and where the frame opens addresses.
#include "mainwindow/win/FrameAddressBox.h"

#include "mainwindow/win/FrameBrowserTabs.h"

#include "foundation/win/Registry.h"
#include "foundation/win/Shell.h"
#include "mainwindow/BrowserTabs.h"
#include "mainwindow/EntryAddress.h"
#include "mainwindow/TypedUrls.h"

#include <commctrl.h>
#include <shlwapi.h>

namespace {

constexpr int kAddressBoxWidth = 340;
constexpr int kAddressListHeight = 340;
constexpr UINT_PTR kToolbarSubclass = 1210;

// The box is a child of the toolbar, which keeps its children's notifications to itself:
// they go on to the frame.
LRESULT CALLBACK ForwardAddressBoxNotes(HWND toolbar, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR frame) {
    if (message == WM_NOTIFY && lParam &&
        reinterpret_cast<const NMHDR*>(lParam)->idFrom == ID_ADDRESS_BOX)
        return ::SendMessageA(reinterpret_cast<HWND>(frame), message, wParam, lParam);
    if (message == WM_COMMAND && LOWORD(wParam) == ID_ADDRESS_BOX && lParam)
        return ::SendMessageA(reinterpret_cast<HWND>(frame), message, wParam, lParam);
    if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(toolbar, &ForwardAddressBoxNotes, kToolbarSubclass);
    return ::DefSubclassProc(toolbar, message, wParam, lParam);
}

} // namespace

void CFrameAddressBox::Create(HWND frame, HWND toolbar) {
    if (!toolbar)
        return;
    // A separator as wide as the box holds its place in front of "Go to url".
    const int goIndex =
        static_cast<int>(::SendMessageA(toolbar, TB_COMMANDTOINDEX, ID_GO_TO_URL, 0));
    TBBUTTON place = {};
    place.iBitmap = kAddressBoxWidth;
    place.idCommand = ID_ADDRESS_BOX;
    place.fsStyle = BTNS_SEP;
    ::SendMessageA(toolbar, TB_INSERTBUTTONA, goIndex >= 0 ? goIndex : 0,
                   reinterpret_cast<LPARAM>(&place));
    RECT rc = {};
    ::SendMessageA(toolbar, TB_GETRECT, ID_ADDRESS_BOX, reinterpret_cast<LPARAM>(&rc));
    m_box = ::CreateWindowExA(0, WC_COMBOBOXEXA, nullptr,
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN |
                                  CBS_AUTOHSCROLL,
                              rc.left, rc.top, kAddressBoxWidth, kAddressListHeight, toolbar,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ID_ADDRESS_BOX)),
                              ::GetModuleHandleA(nullptr), nullptr);
    if (!m_box)
        return;
    ::SendMessageA(m_box, WM_SETFONT, ::SendMessageA(toolbar, WM_GETFONT, 0, 0), FALSE);
    ::SetWindowSubclass(toolbar, &ForwardAddressBoxNotes, kToolbarSubclass,
                        reinterpret_cast<DWORD_PTR>(frame));
    const std::vector<std::string> urls =
        ReadTypedUrls([](const std::string& name, std::string& value) {
            return ReadRegistryString(name, HKEY_CURRENT_USER, kTypedUrlsKey, value);
        });
    for (const std::string& url : urls) {
        COMBOBOXEXITEMA item = {};
        item.mask = CBEIF_TEXT;
        item.iItem = -1;
        item.pszText = const_cast<char*>(url.c_str());
        ::SendMessageA(m_box, CBEM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    if (HWND edit = AddressBoxEdit())
        ::SHAutoComplete(edit, SHACF_URLHISTORY | SHACF_URLMRU);
}

HWND CFrameAddressBox::AddressBoxEdit() const {
    if (!m_box)
        return nullptr;
    return reinterpret_cast<HWND>(::SendMessageA(m_box, CBEM_GETEDITCONTROL, 0, 0));
}

bool CFrameAddressBox::IsFocusInAddressBox() const {
    const HWND focus = ::GetFocus();
    return m_box && focus && (focus == m_box || ::IsChild(m_box, focus));
}

std::string CFrameAddressBox::GetAddressText() const {
    const HWND edit = AddressBoxEdit();
    if (!edit)
        return std::string();
    const int length = ::GetWindowTextLengthA(edit);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    const int copied = ::GetWindowTextA(edit, &text[0], length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

void CFrameAddressBox::SetAddressText(const std::string& text) {
    if (HWND edit = AddressBoxEdit())
        ::SetWindowTextA(edit, text.c_str());
}

void CFrameAddressBox::GoToAddress(const std::string& typed) {
    const std::size_t start = typed.find_first_not_of(" \t");
    if (start == std::string::npos)
        return;
    const std::size_t end = typed.find_last_not_of(" \t");
    const std::string address = typed.substr(start, end - start + 1);
    // A browser tab that shows exactly this address is selected rather than opened again.
    std::vector<std::string> locations;
    for (int i = 0; i < m_tabs.GetBrowserTabCount(); ++i)
        locations.push_back(m_tabs.GetBrowserTab(i)->GetLocation());
    const int shown = FindTabShowing(locations, address);
    if (shown >= 0)
        m_tabs.SelectViewTab(m_tabs.ViewTabIndex(m_tabs.GetBrowserTab(shown)));
    else
        OpenAddress(address);
}

void CFrameAddressBox::OpenAddress(const std::string& address) {
    m_lastOpenedAddress = address;
    if (m_openAddressHook) {
        m_openAddressHook(address);
        return;
    }
    m_tabs.OpenInBrowserTab(address);
}

LRESULT CFrameAddressBox::OnAddressEndEdit(int, NMHDR* header, bool& handled) {
    if (header->hwndFrom != m_box) {
        handled = false;
        return 0;
    }
    const auto* info = reinterpret_cast<const NMCBEENDEDITA*>(header);
    if ((info->iWhy == CBENF_RETURN || info->iWhy == CBENF_DROPDOWN) && info->fChanged)
        GoToAddress(info->szText);
    return 0;
}

LRESULT CFrameAddressBox::OnGoToUrl(WORD, WORD, HWND, bool&) {
    GoToAddress(GetAddressText());
    return 0;
}
