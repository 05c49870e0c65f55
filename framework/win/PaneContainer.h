#pragma once
// A pane with a title strip over one client window (a tree, a list, a browser). The client is
// a child of the container; the container forwards its notifications and commands upwards.
#include "framework/win/WindowImpl.h"

#include <string>

class CPaneContainer : public CWindowImpl {
    DECLARE_WND_CLASS("GpPaneContainer")
public:
    HWND Create(HWND parent, const std::string& title, UINT id = 0);
    void SetClient(HWND client);
    HWND GetClient() const { return m_client; }
    void SetTitle(const std::string& title);
    const std::string& GetTitle() const { return m_title; }
    int TitleHeight() const;
    void UpdateLayout();

    BEGIN_MSG_MAP(CPaneContainer)
    MESSAGE_HANDLER(WM_SIZE, OnSize)
    MESSAGE_HANDLER(WM_PAINT, OnPaint)
    MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
    MESSAGE_HANDLER(WM_NOTIFY, OnForward)
    MESSAGE_HANDLER(WM_COMMAND, OnForward)
    END_MSG_MAP()

private:
    LRESULT OnSize(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnPaint(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSetFocus(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnForward(UINT msg, WPARAM, LPARAM, bool&);

    HWND m_client = nullptr;
    std::string m_title;
};
