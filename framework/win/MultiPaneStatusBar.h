#pragma once
// A status bar of several panes named by ids. Every pane but the last keeps the width it was
// given; the last takes the rest of the bar. Pane 0 doubles as the simple idle text ("Ready").
#include "framework/win/Window.h"

#include <string>
#include <vector>

class CMultiPaneStatusBar : public CWindow {
public:
    HWND Create(HWND parent, UINT id, bool visible, const std::string& idleText = std::string());
    // Pane ids and widths, in order.
    void SetPanes(const std::vector<int>& ids, const std::vector<int>& widths);
    bool SetPaneText(int paneId, const std::string& text);
    std::string GetPaneText(int paneId) const;
    // Shows the idle text in the first pane.
    void ShowIdleText();
    // Lays the panes out again for the bar's width (after the frame's size changed).
    void UpdatePanesLayout();
    int PaneIndex(int paneId) const;

private:
    std::vector<int> m_ids;
    std::vector<int> m_widths;
    std::string m_idleText;
};
