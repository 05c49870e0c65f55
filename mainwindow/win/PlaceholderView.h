#pragma once
// A plain pane that stands where a view of the frame will be: it shows its name and takes the
// change hints like the view will, remembering the last one.
#include "framework/win/WindowImpl.h"
#include "mainwindow/win/HintTarget.h"

#include <string>

class CPlaceholderView : public CWindowImpl, public CHintTarget {
    DECLARE_WND_CLASS("GpPlaceholderView")
public:
    HWND Create(HWND parent, const std::string& name, UINT id = 0);
    void OnEntryHint(int code, CTreeEntry* entry) override;
    int HintCount() const { return m_hints; }
    int LastHint() const { return m_lastHint; }
    // The tree views fill themselves again from the document (after an import).
    void Refill() { ++m_refills; }
    int RefillCount() const { return m_refills; }

    BEGIN_MSG_MAP(CPlaceholderView)
    MESSAGE_HANDLER(WM_PAINT, OnPaint)
    END_MSG_MAP()

private:
    LRESULT OnPaint(UINT, WPARAM, LPARAM, bool&);

    std::string m_name;
    int m_hints = 0;
    int m_lastHint = -1;
    int m_refills = 0;
};
