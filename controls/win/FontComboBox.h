#pragma once
// An owner-drawn combo box of fonts: each item carries a font record as item data and is
// drawn with a type icon and, as options, in bold or in its own face. The owner fills the
// list (CB_ADDSTRING with the name, CB_SETITEMDATA with a FontRecord it keeps alive).
#include "framework/win/Handle.h"
#include "framework/win/WindowImpl.h"

struct FontRecord {
    LOGFONTA font = {};
    TEXTMETRICA metrics = {};
    // Bit 0: drawn normally under the bold option (clear: bold); bit 2 TrueType; bit 7 the
    // second type.
    DWORD type = 0;
};

constexpr unsigned kFontComboIcons = 1;
constexpr unsigned kFontComboBold = 2;
constexpr unsigned kFontComboPreview = 4;

class CFontComboBox : public CWindowImpl {
public:
    CFontComboBox() = default;
    ~CFontComboBox() override;

    bool SubclassWindow(HWND combo);
    void SetOptions(unsigned options) { m_options = options; }
    unsigned GetOptions() const { return m_options; }
    void CreateResources();
    HICON GetTrueTypeIcon() const { return m_trueType; }
    HICON GetSecondTypeIcon() const { return m_secondType; }

    BEGIN_MSG_MAP(CFontComboBox)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    MESSAGE_HANDLER(Reflected(WM_MEASUREITEM), OnMeasureItem)
    MESSAGE_HANDLER(Reflected(WM_DRAWITEM), OnDrawItem)
    END_MSG_MAP()

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnMeasureItem(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnDrawItem(UINT, WPARAM, LPARAM, bool&);
    const FontRecord* Record(UINT item) const;

    unsigned m_options = kFontComboIcons;
    CIconHandle m_trueType;
    CIconHandle m_secondType;
    CFontHandle m_bold;
};
