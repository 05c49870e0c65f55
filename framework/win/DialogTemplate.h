#pragma once
// Builds a dialog template in memory (the DLGTEMPLATE layout: header, then one item per
// control, each on a four-byte boundary, texts in UTF-16 converted from the ANSI code page).
#include <windows.h>

#include <string>
#include <vector>

class CDialogTemplate {
public:
    // Predefined control classes, given as ordinals in the template.
    enum ControlClass : WORD {
        Button = 0x0080,
        Edit = 0x0081,
        Static = 0x0082,
        ListBox = 0x0083,
        ScrollBar = 0x0084,
        ComboBox = 0x0085
    };

    // Position and size in dialog units. A font (point size and face) needs DS_SETFONT in
    // the style and is added automatically when a face is given.
    CDialogTemplate(DWORD style, DWORD exStyle, short x, short y, short cx, short cy,
                    const std::string& caption, const std::string& fontFace = std::string(),
                    WORD pointSize = 8);

    void AddControl(ControlClass controlClass, WORD id, DWORD style, short x, short y, short cx,
                    short cy, const std::string& text, DWORD exStyle = 0);
    // A control of a registered class given by name.
    void AddControl(const std::string& className, WORD id, DWORD style, short x, short y, short cx,
                    short cy, const std::string& text, DWORD exStyle = 0);

    const DLGTEMPLATE* Get() const;
    int ControlCount() const { return m_count; }

private:
    void AddItemHeader(DWORD style, DWORD exStyle, short x, short y, short cx, short cy, WORD id);
    void AddWord(WORD w) { m_words.push_back(w); }
    void AddDword(DWORD d);
    void AddText(const std::string& text);
    void Align();

    std::vector<WORD> m_words;
    int m_count = 0;
    size_t m_countIndex = 0;
};
