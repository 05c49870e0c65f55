#pragma once
// A window that owns one tab strip and shows the view of the selected tab beside it (below
// the strip, or above it when the tabs are at the bottom). The views belong to their owners;
// the tabbed window only shows, hides and focuses them.
#include "controls/win/TabStripCtrl.h"
#include "framework/win/Handle.h"

#include <memory>

class CTabbedWindow : public CWindowImpl {
    DECLARE_WND_CLASS("GpTabbedWindow")
public:
    // `stripStyle`: the creation style bits of the strip (kTabsAtBottom, kTabToolTips, ...);
    // `forwardUnhandled`: notifications the window does not answer, and those and the
    // commands of the views inside it, go on to its parent.
    CTabbedWindow(std::unique_ptr<CTabStripCtrl> strip, DWORD stripStyle, bool forwardUnhandled);
    ~CTabbedWindow() override;

    CTabStripCtrl& GetStrip() { return *m_strip; }
    HWND GetActiveView() const { return m_activeView; }
    HIMAGELIST GetImageList() const { return m_images; }
    int GetTabAreaHeight() const { return m_tabAreaHeight; }
    void SetTabAreaHeight(int height);
    void UpdateLayout();
    // Gives a tab another view (the old one is hidden when that tab is shown).
    void SetTabView(int index, HWND view);

    BEGIN_MSG_MAP(CTabbedWindow)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    MESSAGE_HANDLER(WM_SIZE, OnSize)
    MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
    MESSAGE_RANGE_HANDLER(WM_KEYFIRST, WM_KEYLAST, OnKeyboard)
    MESSAGE_HANDLER(895, OnKeyboard)
    MESSAGE_HANDLER(WM_SETTINGCHANGE, OnSettingChange)
    MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
    MESSAGE_HANDLER(WM_NOTIFY, OnNotify)
    MESSAGE_HANDLER(WM_COMMAND, OnCommand)
    END_MSG_MAP()

protected:
    // The tab area height from the strip's font; the filter window sets its own.
    virtual int ComputeTabAreaHeight() const;

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSize(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSetFocus(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnKeyboard(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSettingChange(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, bool&) { return 1; }
    LRESULT OnNotify(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnCommand(UINT, WPARAM, LPARAM, bool&);

    std::unique_ptr<CTabStripCtrl> m_strip;
    HWND m_activeView = nullptr;
    HIMAGELIST m_images = nullptr; // owned; destroyed with the window
    DWORD m_stripStyle;
    bool m_forwardUnhandled;
    int m_tabAreaHeight = 24;
};
