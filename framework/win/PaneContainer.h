#pragma once
// A pane with a title strip over one client window (a tree, a list, a browser). The client is
// a child of the container; the container passes its commands and notifications up to its own
// parent, and sends the client's draw, measure, compare, delete and colour messages back to
// the client first (see ReflectOrForward). An optional close button at the right of the strip
// sends kCloseCommand to the parent, with the container as the control.
//
// The strip and the close button are painted by virtual hooks (DrawTitle,
// OnCloseButtonDraw), so a look of its own can draw them.
#include "framework/win/WindowImpl.h"

#include <commctrl.h>

#include <string>

class CPaneContainer : public CWindowImpl {
    DECLARE_WND_CLASS("GpPaneContainer")
public:
    // The command the close button sends to the parent (lParam: the container).
    static constexpr WORD kCloseCommand = 0xE900;
    // The control id of the close button's one-button toolbar inside the container.
    static constexpr int kCloseButtonBarId = 0xE901;

    HWND Create(HWND parent, const std::string& title, UINT id = 0);
    void SetClient(HWND client);
    HWND GetClient() const { return m_client; }
    void SetTitle(const std::string& title);
    const std::string& GetTitle() const { return m_title; }
    int TitleHeight() const;
    void UpdateLayout();

    // Shows or removes the close button.
    bool SetCloseButton(bool show);
    bool HasCloseButton() const { return m_closeBar != nullptr; }
    HWND GetCloseButtonBar() const { return m_closeBar; }

    BEGIN_MSG_MAP(CPaneContainer)
    MESSAGE_HANDLER(WM_SIZE, OnSize)
    MESSAGE_HANDLER(WM_PAINT, OnPaint)
    MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    COMMAND_ID_HANDLER(kCloseCommand, OnCloseCommand)
    NOTIFY_HANDLER(kCloseButtonBarId, NM_CUSTOMDRAW, OnCloseBarCustomDraw)
    MESSAGE_HANDLER(WM_NOTIFY, OnForward)
    MESSAGE_HANDLER(WM_COMMAND, OnForward)
    MESSAGE_HANDLER(WM_DRAWITEM, OnReflectOrForward)
    MESSAGE_HANDLER(WM_MEASUREITEM, OnReflectOrForward)
    MESSAGE_HANDLER(WM_COMPAREITEM, OnReflectOrForward)
    MESSAGE_HANDLER(WM_DELETEITEM, OnReflectOrForward)
    MESSAGE_RANGE_HANDLER(WM_CTLCOLORMSGBOX, WM_CTLCOLORSTATIC, OnReflectOrForward)
    END_MSG_MAP()

protected:
    // Paints the title strip (client coordinates). The default: button face, raised edge, the
    // title in the GUI font inside TitleTextRect.
    virtual void DrawTitle(HDC dc, const RECT& title);
    // The close button's custom draw (NM_CUSTOMDRAW of its toolbar); the answer goes back to
    // the toolbar. The default lets the toolbar draw the button face and draws a cross over
    // it at post-paint (none while the button is disabled).
    virtual LRESULT OnCloseButtonDraw(NMTBCUSTOMDRAW& draw);
    // Where the title text goes: 4 pixels in from each side, 21 from the right when there is
    // a close button.
    RECT TitleTextRect(const RECT& title) const;
    RECT TitleRect() const;

private:
    LRESULT OnSize(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnPaint(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSetFocus(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnCloseCommand(WORD, WORD, HWND control, bool& handled);
    LRESULT OnCloseBarCustomDraw(int, NMHDR* header, bool& handled);
    LRESULT OnForward(UINT msg, WPARAM, LPARAM, bool&);
    LRESULT OnReflectOrForward(UINT msg, WPARAM, LPARAM, bool&);

    void PlaceCloseButton();

    HWND m_client = nullptr;
    HWND m_closeBar = nullptr;
    std::string m_title;
};
