#pragma once
// A splitter whose bar takes the flat look (the Luna colour, an edge with WS_EX_CLIENTEDGE).
#include "controls/win/ToolBarLook.h"
#include "framework/win/SplitterWindow.h"

class CFlatSplitterWindow : public CSplitterWindow {
public:
    using CSplitterWindow::CSplitterWindow;

protected:
    void DrawSplitterBar(HDC dc, const RECT& bar) override {
        const bool clientEdge = (GetExStyle() & WS_EX_CLIENTEDGE) != 0;
        ::DrawSplitterBar(dc, bar, clientEdge, bar.bottom - bar.top > bar.right - bar.left);
    }
};
