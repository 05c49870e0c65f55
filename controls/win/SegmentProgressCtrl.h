#pragma once
// A progress bar drawn as a row of framed segments, filled from the left (double-buffered).
// Attached to an existing child window of a dialog by subclassing.
#include "framework/win/Handle.h"
#include "framework/win/WindowImpl.h"

class CSegmentProgressCtrl : public CWindowImpl {
public:
    static constexpr COLORREF kFrameColor = 0x875A32;
    static constexpr COLORREF kEmptyColor = 0xDCBEA0;
    static constexpr COLORREF kFullColor = 0xFFDCBE;

    CSegmentProgressCtrl(int position = 0, int segments = 10);

    // Takes the client rectangle (when none is set) and computes the segments' size.
    void UpdateLayout();
    void StepIt();
    void SetPos(int position);
    int GetPos() const { return m_position; }
    int GetSegments() const { return m_segments; }

    BEGIN_MSG_MAP(CSegmentProgressCtrl)
    MESSAGE_HANDLER(WM_PAINT, OnPaint)
    MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
    MESSAGE_HANDLER(WM_SIZE, OnSize)
    END_MSG_MAP()

private:
    LRESULT OnPaint(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, bool&) { return 1; }
    LRESULT OnSize(UINT, WPARAM, LPARAM, bool&);
    void Draw(HDC dc);

    int m_segments;
    int m_gap = 1;
    int m_min = 0;
    int m_max = 100;
    int m_position;
    int m_step = 1;
    RECT m_client = {0, 0, 0, 0};
    double m_segmentWidth = 0;
    int m_height = 0;
    CDcHandle m_memoryDc;
    CBitmapHandle m_bitmap;
};
