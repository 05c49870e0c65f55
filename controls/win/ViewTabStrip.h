#pragma once
// The main window's view tabs: the light Luna tone behind, the selected tab filled with a
// gradient from the light to the dark tone.
#include "controls/win/TabStripCtrl.h"

class CViewTabStrip : public CTabStripCtrl {
protected:
    void DrawBackground(HDC dc, const RECT& client) override;
    void DrawTab(HDC dc, int index, const RECT& rc, UINT state) override;
};
