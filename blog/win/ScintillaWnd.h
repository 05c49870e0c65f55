#pragma once
// A window of the editing component (Scintilla): its window classes, registered once at
// start-up, and the small wrappers the editor uses. Texts are 8-bit, as the component
// stores them.
#include "controls/win/HtmlViewCtrl.h"
#include "framework/win/WindowImpl.h"

#include <string>

class CScintillaWnd : public CWindowImpl {
public:
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageA(m_hWnd, msg, wParam, lParam);
    }

    void InsertText(long position, const std::string& text);
    void SetSelectionStart(long position);
    // The selected text; empty when nothing is selected.
    std::string GetSelectedText() const;
    void ReplaceSel(const std::string& text);
    bool HasSelection() const;
    void GetSelection(long& start, long& end) const;
    std::string GetText() const;
    void SetText(const std::string& text);
};
