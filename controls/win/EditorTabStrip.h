#pragma once
// The blog editor's tab strip: tab outlines drawn with lines, the selected tab filled with the
// Luna colour.
#include "controls/win/TabStripCtrl.h"

class CEditorTabStrip : public CTabStripCtrl {
protected:
    void DrawTab(HDC dc, int index, const RECT& rc, UINT state) override;
};
