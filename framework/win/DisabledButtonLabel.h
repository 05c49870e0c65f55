#pragma once
// The label of a disabled check box or radio button, drawn by the program itself. The system
// greys a disabled label by drawing it through a one-bit bitmap exactly as wide as the text
// measures in the control's own drawing surface; where text comes out wider in such a bitmap
// (Wine's fonts do, by a pixel or two), the last letter loses its right edge ("descriptior").
// Here the control draws itself as usual, then its label is drawn again, greyed the same way,
// through a bitmap as wide as the room beside the box. Enabled controls are left alone, and so
// are the layouts this does not cover (text left of the box, other alignments, several lines,
// pictures).
#include <windows.h>

class CDisabledButtonLabel {
public:
    // Takes on every check box and radio button among the window's children (and theirs).
    static void AttachAll(HWND parent);
    // Takes on one control; false for anything but a check box or radio button.
    static bool Attach(HWND button);
    // The control is one whose disabled label is drawn here.
    static bool Covers(HWND button);

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR data);
    static void DrawLabel(HWND button, HDC dc);
};
