#pragma once
// The item list's filter tabs ("All", "Unread"): slanted four-point tabs in system colours,
// in "Times New Roman".
#include "controls/win/TabStripCtrl.h"

class CFilterTabStrip : public CTabStripCtrl {
public:
    CFilterTabStrip();

protected:
    void CreateFonts() override;
    void ResetMetrics() override { m_metrics = FilterTabMetrics(); }
    TabLayoutResult ComputeLayout(const TabLayoutInput& input) const override;
    void DrawBackground(HDC dc, const RECT& client) override;
    void DrawTab(HDC dc, int index, const RECT& rc, UINT state) override;
};
