/*
 * Keeps the icon handle, the tooltip and whether the shell holds the icon, and Fill builds each
 * NOTIFYICONDATAA from them. Add and Update choose between NIM_ADD and NIM_MODIFY from m_added.
 * SetIcon and SetTooltip store the new value first and call Update only when asked.
 */
#include "mainwindow/win/TrayIcon.h"

#include <shellapi.h>

#include <cstring>

// A registered message gives the same value for the same name, which CallbackMessage hands to the
// frame for comparison.
CTrayIcon::CTrayIcon() : m_callbackMessage(::RegisterWindowMessageA("notify_icon_msg")) {}

CTrayIcon::~CTrayIcon() {
    if (m_icon)
        ::DestroyIcon(m_icon);
}

void CTrayIcon::Fill(NOTIFYICONDATAA& data, UINT flags) const {
    // The structure is zeroed first, so fields the flags do not name carry nothing.
    std::memset(&data, 0, sizeof data);
    data.cbSize = sizeof data;
    data.hWnd = m_owner;
    data.uID = kIconId;
    data.uFlags = flags;
    data.uCallbackMessage = m_callbackMessage;
    if (m_icon && (flags & NIF_ICON))
        data.hIcon = m_icon;
    if (flags & NIF_TIP) {
        // At most 63 characters and the terminator, whatever the structure's own size.
        const std::size_t length = m_tooltip.size() < kMaxTooltip ? m_tooltip.size() : kMaxTooltip;
        // For example, a 100-character tooltip copies 63 bytes and puts the terminator at index
        // 63.
        std::memcpy(data.szTip, m_tooltip.data(), length);
        data.szTip[length] = '\0';
    }
}

bool CTrayIcon::Add(UINT iconId, const std::string& tooltip) {
    // The values are stored even when the owner is missing, so a later Update can add them.
    SetIcon(iconId, false);
    SetTooltip(tooltip, false);
    if (!m_owner || !::IsWindow(m_owner))
        return false;
    UINT flags = NIF_MESSAGE;
    if (m_icon)
        flags |= NIF_ICON;
    if (!m_tooltip.empty())
        flags |= NIF_TIP;
    NOTIFYICONDATAA data;
    Fill(data, flags);
    m_added = ::Shell_NotifyIconA(NIM_ADD, &data) != FALSE;
    return m_added;
}

bool CTrayIcon::Update() {
    if (!m_owner || !::IsWindow(m_owner))
        return false;
    UINT flags = 0;
    if (m_icon)
        flags |= NIF_ICON;
    if (!m_tooltip.empty())
        flags |= NIF_TIP;
    NOTIFYICONDATAA data;
    if (m_added) {
        Fill(data, flags);
        m_added = ::Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
    } else {
        // When the shell does not hold the icon (never added, or a modify failed after a shell
        // restart), it is added again, with the callback message.
        Fill(data, flags | NIF_MESSAGE);
        m_added = ::Shell_NotifyIconA(NIM_ADD, &data) != FALSE;
    }
    return m_added;
}

bool CTrayIcon::Remove() {
    NOTIFYICONDATAA data;
    Fill(data, 0);
    // m_added stays set when the delete fails.
    const bool removed = ::Shell_NotifyIconA(NIM_DELETE, &data) != FALSE;
    if (removed)
        m_added = false;
    return removed;
}

void CTrayIcon::SetTooltip(const std::string& text, bool update) {
    m_tooltip = text;
    if (update)
        Update();
}

void CTrayIcon::SetIcon(UINT iconId, bool update) {
    auto icon = static_cast<HICON>(
        ::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(iconId), IMAGE_ICON,
                     ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
    // A missing frame keeps the icon shown so far.
    if (!icon)
        return;
    // The old handle is destroyed only after the new one has loaded, so a failed load never leaves
    // the icon empty.
    if (m_icon)
        ::DestroyIcon(m_icon);
    m_icon = icon;
    m_iconId = iconId;
    if (update)
        Update();
}
