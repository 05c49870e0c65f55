/*
 * Lists the style files, fills the styles menu from that list, and sets g_Settings.xslStyle from a
 * chosen entry, rendering the preview again. Menu ids are ID_STYLE_FIRST plus an index into
 * m_names, so a choice is read against the list as it was when the menu was last filled.
 */
#include "mainwindow/win/FrameStyles.h"

#include "columns/Settings.h"
#include "controls/MenuText.h"
#include "foundation/Environment.h"
#include "foundation/FileFinder.h"
#include "mainwindow/win/PreviewView.h"

std::vector<std::string> CFrameStyles::ListStyles() {
    std::vector<std::string> names;
    CFileFinder finder(GetModuleFolder() + "Style\\*.xsl");
    // Stops at kMaxStyleEntries names; folders are skipped without counting.
    while (static_cast<int>(names.size()) < kMaxStyleEntries && finder.FindNext()) {
        if (finder.IsFolder())
            continue;
        std::string name = finder.GetFileName();
        // Only the last extension goes: "my.blue.xsl" gives "my.blue".
        const std::size_t dot = name.rfind('.');
        if (dot != std::string::npos)
            name.erase(dot);
        names.push_back(name);
    }
    return names;
}

void CFrameStyles::SelectStyle(int index) {
    // Any negative index picks "default".
    if (index < 0) {
        g_Settings.xslStyle = "default";
    } else {
        // The entries of the styles menu as it was last filled.
        if (index >= static_cast<int>(m_names.size()))
            return;
        g_Settings.xslStyle = m_names[static_cast<std::size_t>(index)];
    }
    m_preview.Render();
}

void CFrameStyles::FillStylesMenu(HMENU popup) {
    Reload();
    for (size_t i = 0; i < m_names.size(); ++i)
        ::AppendMenuA(popup, MF_STRING, static_cast<UINT_PTR>(ID_STYLE_FIRST + i),
                      LiteralMenuText(m_names[i]).c_str());
}

void CFrameStyles::UpdateStylesUI() {
    // An empty setting counts as "default", and then no style entry is checked.
    const bool defaultStyle = g_Settings.xslStyle.empty() || g_Settings.xslStyle == "default";
    for (int i = 0; i < static_cast<int>(m_names.size()); ++i) {
        m_ui.UIAddCommand(ID_STYLE_FIRST + i);
        m_ui.UISetCheck(ID_STYLE_FIRST + i, !defaultStyle && m_names[i] == g_Settings.xslStyle);
    }
}

LRESULT CFrameStyles::OnStyleDefault(WORD, WORD, HWND, bool&) {
    SelectStyle(-1);
    return 0;
}

LRESULT CFrameStyles::OnStyle(WORD, WORD id, HWND, bool&) {
    // E.g. ID_STYLE_FIRST + 1 selects m_names[1].
    SelectStyle(static_cast<int>(id) - ID_STYLE_FIRST);
    return 0;
}
