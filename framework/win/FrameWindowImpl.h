#pragma once
// A top-level frame: a rebar of bars across the top, a status bar at the bottom and one view
// window filling what is left. Derived frames build the bars in WM_CREATE with the helpers
// here and chain their map to this one; WM_SIZE lays the children out.
#include "framework/win/WindowImpl.h"

class CFrameWindowImpl : public CWindowImpl {
public:
    HWND m_hWndReBar = nullptr;
    HWND m_hWndStatusBar = nullptr;
    HWND m_hWndClient = nullptr;
    HACCEL m_hAccel = nullptr;

    // A rebar with variable-height bands and band borders, child of the frame.
    HWND CreateSimpleReBar(UINT id = 0xE81B);
    // Adds a child window (a toolbar, the command bar) as a band of the rebar, on a new row
    // when asked. The band's height is the child's; the width is the child's ideal width.
    bool AddReBarBand(HWND child, bool newRow, bool fullWidth = false);
    // Shows or hides the band that holds the child.
    void ShowReBarBand(HWND child, bool show);

    // Moves the rebar and the status bar to their edges and gives the view the rest.
    virtual void UpdateLayout();
    // The accelerators of the frame, for a message filter; true when a key was translated.
    bool TranslateAccelerators(MSG* msg);
    // The command the accelerators would make of a key-down with the modifiers held now, 0
    // for none (only virtual-key entries are looked at). Nothing is translated.
    int AcceleratorCommand(const MSG& msg) const;

    BEGIN_MSG_MAP(CFrameWindowImpl)
    MESSAGE_HANDLER(WM_SIZE, OnSize)
    MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
    MESSAGE_HANDLER(WM_ACTIVATE, OnActivate)
    MESSAGE_HANDLER(WM_NOTIFY, OnReBarHeight)
    END_MSG_MAP()

protected:
    LRESULT OnSize(UINT, WPARAM wParam, LPARAM, bool& handled);
    LRESULT OnSetFocus(UINT, WPARAM, LPARAM, bool& handled);
    // The focus is the user's: the pane that had it when the frame lost the activation (a
    // dialog opened, another program came forward) has it again when the frame is activated,
    // instead of the frame handing it to its view window.
    LRESULT OnActivate(UINT, WPARAM wParam, LPARAM, bool& handled);
    LRESULT OnReBarHeight(UINT, WPARAM, LPARAM lParam, bool& handled);

private:
    int BandIndex(HWND child) const;

    HWND m_focusWhenLeft = nullptr;
};
