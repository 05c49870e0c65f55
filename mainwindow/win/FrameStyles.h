#pragma once
// The XSL styles that dress the preview: the "Style" folder's files as the styles menu lists
// them (its run-time entries and their checks), and the one chosen. Its map is chained into
// the frame's.
#include "framework/win/MessageMap.h"
#include "framework/win/UpdateUI.h"
#include "mainwindow/CommandRanges.h"
#include "resources/CommandIds.h"

#include <string>
#include <vector>

class CPreviewView;

class CFrameStyles : public CMessageMap {
public:
    CFrameStyles(CPreviewView& preview, CUpdateUI& ui) : m_preview(preview), m_ui(ui) {}
    CFrameStyles(const CFrameStyles&) = delete;
    CFrameStyles& operator=(const CFrameStyles&) = delete;

    // The names of the "Style\\*.xsl" files beside the program (at most kMaxStyleEntries).
    static std::vector<std::string> ListStyles();
    // The folder listed again; the styles menu's entries follow the list.
    void Reload() { m_names = ListStyles(); }
    // The styles menu: listed again, one entry each from ID_STYLE_FIRST.
    void FillStylesMenu(HMENU popup);
    // -1: "default"; else the index among the styles last listed.
    void SelectStyle(int index);
    // The idle pass's checks of the styles' entries.
    void UpdateStylesUI();

    BEGIN_MSG_MAP(CFrameStyles)
    COMMAND_ID_HANDLER(ID_STYLE_DEFAULT, OnStyleDefault)
    COMMAND_RANGE_HANDLER(ID_STYLE_FIRST, ID_STYLE_LAST, OnStyle)
    END_MSG_MAP()

private:
    LRESULT OnStyleDefault(WORD, WORD, HWND, bool&);
    LRESULT OnStyle(WORD, WORD id, HWND, bool&);

    CPreviewView& m_preview;
    CUpdateUI& m_ui;
    std::vector<std::string> m_names;
};
