#pragma once
// Copy and Paste of the main window by focus: the address box while it has the focus, else
// the page the user sees; and the clipboard text the item commands put there.
#include "framework/win/MessageMap.h"
#include "resources/CommandIds.h"

#include <string>

class CFrameAddressBox;
class CFrameBrowserTabs;

class CFrameClipboard : public CMessageMap {
public:
    CFrameClipboard(CFrameAddressBox& addressBox, CFrameBrowserTabs& tabs)
        : m_addressBox(addressBox), m_tabs(tabs) {}
    CFrameClipboard(const CFrameClipboard&) = delete;
    CFrameClipboard& operator=(const CFrameClipboard&) = delete;

    void RouteCopy();
    void RoutePaste();
    // The text as CF_TEXT, after the locale entry on a Cyrillic system.
    static bool CopyTextToClipboard(HWND owner, const std::string& text);

    BEGIN_MSG_MAP(CFrameClipboard)
    COMMAND_ID_HANDLER(ID_COPY, OnCopy)
    COMMAND_ID_HANDLER(ID_EDIT_COPY, OnCopy)
    COMMAND_ID_HANDLER(ID_ACCEL_COPY, OnCopy)
    COMMAND_ID_HANDLER(ID_ACCEL_COPY_INSERT, OnCopy)
    COMMAND_ID_HANDLER(ID_EDIT_PASTE, OnPaste)
    COMMAND_ID_HANDLER(ID_ACCEL_PASTE, OnPaste)
    COMMAND_ID_HANDLER(ID_COPY_SELECTION, OnCopySelection)
    END_MSG_MAP()

private:
    LRESULT OnCopy(WORD, WORD, HWND, bool&);
    LRESULT OnPaste(WORD, WORD, HWND, bool&);
    LRESULT OnCopySelection(WORD, WORD, HWND, bool&);

    CFrameAddressBox& m_addressBox;
    CFrameBrowserTabs& m_tabs;
};
