#pragma once
// The program's icon in the notification area: id 100 towards the shell, owned by the frame,
// with the frame's callback message. Whether the shell holds the icon is kept (the last add or
// modify succeeded); after the shell restarts a modify fails, and the next change adds the
// icon again.
#include <windows.h>

#include <string>

class CTrayIcon {
public:
    static constexpr UINT kIconId = 100;
    // Characters of the tooltip that reach the shell.
    static constexpr std::size_t kMaxTooltip = 63;

    CTrayIcon();
    ~CTrayIcon();
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    // Set before the window exists, the icon is added by the first Add or Update after it.
    void SetOwner(HWND owner) { m_owner = owner; }
    UINT CallbackMessage() const { return m_callbackMessage; }

    bool Add(UINT iconId, const std::string& tooltip);
    bool Update();
    bool Remove();
    void SetTooltip(const std::string& text, bool update);
    void SetIcon(UINT iconId, bool update);

    bool IsAdded() const { return m_added; }
    bool HasIcon() const { return m_icon != nullptr; }
    // The resource id of the icon set last (0 before any).
    UINT GetIconId() const { return m_iconId; }
    const std::string& GetTooltip() const { return m_tooltip; }

private:
    void Fill(NOTIFYICONDATAA& data, UINT flags) const;

    HWND m_owner = nullptr;
    UINT m_callbackMessage;
    HICON m_icon = nullptr;
    UINT m_iconId = 0;
    bool m_added = false;
    std::string m_tooltip;
};
