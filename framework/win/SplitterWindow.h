#pragma once
// Two panes and a bar the user drags between them. The panes are children of the splitter;
// the position is the first pane's extent, kept inside the window by the splitter geometry.
// One pane may be shown alone (the other is hidden and gets no room). A proportional splitter
// keeps the share of the first pane when the window changes size.
//
// The panes' draw, measure, compare, delete and colour messages go back to the pane that sent
// them (Reflected(msg), as REFLECT_NOTIFICATIONS does) and up to the splitter's parent only
// when the pane does not take them; commands and notifications go up unchanged. The bar is
// painted by DrawSplitterBar, which a look of its own may override.
#include "framework/SplitterGeometry.h"
#include "framework/win/WindowImpl.h"

class CSplitterWindow : public CWindowImpl {
    DECLARE_WND_CLASS("GpSplitter")
public:
    enum { kBothPanes = -1 };

    explicit CSplitterWindow(SplitOrientation orientation = SplitOrientation::LeftRight);

    HWND Create(HWND parent, UINT id = 0);
    void SetPanes(HWND first, HWND second);
    HWND GetPane(int index) const { return index == 0 ? m_first : m_second; }
    void SetOrientation(SplitOrientation orientation);
    SplitOrientation GetOrientation() const { return m_orientation; }
    void SetMetrics(const SplitterMetrics& metrics);
    const SplitterMetrics& GetMetrics() const { return m_metrics; }

    // The first pane's extent in pixels (clamped when the window has a size).
    void SetSplitterPos(int pos);
    int GetSplitterPos() const;
    // Proportional: a change of size scales the position chosen last (by SetSplitterPos or a
    // drag) instead of keeping its pixels.
    void SetProportional(bool proportional);
    bool IsProportional() const { return m_proportional; }
    // kBothPanes, or 0/1 to show only that pane.
    void SetSinglePane(int pane);
    int GetSinglePane() const { return m_singlePane; }

    void UpdateLayout();

    BEGIN_MSG_MAP(CSplitterWindow)
    MESSAGE_HANDLER(WM_SIZE, OnSize)
    MESSAGE_HANDLER(WM_PAINT, OnPaint)
    MESSAGE_HANDLER(WM_SETCURSOR, OnSetCursor)
    MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
    MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
    MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
    MESSAGE_HANDLER(WM_CAPTURECHANGED, OnCaptureChanged)
    MESSAGE_HANDLER(WM_NOTIFY, OnForward)
    MESSAGE_HANDLER(WM_COMMAND, OnForward)
    MESSAGE_HANDLER(WM_DRAWITEM, OnReflectOrForward)
    MESSAGE_HANDLER(WM_MEASUREITEM, OnReflectOrForward)
    MESSAGE_HANDLER(WM_COMPAREITEM, OnReflectOrForward)
    MESSAGE_HANDLER(WM_DELETEITEM, OnReflectOrForward)
    MESSAGE_RANGE_HANDLER(WM_CTLCOLORMSGBOX, WM_CTLCOLORSTATIC, OnReflectOrForward)
    END_MSG_MAP()

protected:
    // Paints the bar between the panes (client coordinates); the default fills it with the
    // button face.
    virtual void DrawSplitterBar(HDC dc, const RECT& bar);

private:
    LRESULT OnSize(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnPaint(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSetCursor(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnLButtonDown(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnLButtonUp(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnCaptureChanged(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnForward(UINT msg, WPARAM, LPARAM, bool&);
    LRESULT OnReflectOrForward(UINT msg, WPARAM, LPARAM, bool&);

    CPaneRect Area() const;
    SplitRects CurrentRects() const;
    bool OnBar(POINT pt) const;
    int Along(POINT pt) const;
    int CurrentPos() const;
    void ChoosePos(int pos);

    SplitOrientation m_orientation;
    SplitterMetrics m_metrics;
    HWND m_first = nullptr;
    HWND m_second = nullptr;
    int m_pos = 200;        // as chosen last
    int m_chosenExtent = 0; // the extent m_pos was chosen for; 0 when not known
    bool m_proportional = false;
    int m_singlePane = kBothPanes;
    bool m_dragging = false;
    int m_grabOffset = 0;
};
