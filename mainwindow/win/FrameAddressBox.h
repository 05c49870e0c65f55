#pragma once
// The address box in the main window's toolbar: an extended combo box filled with the
// addresses the user typed into the browser; Enter, a choice from its list or "Go to url"
// opens the address in the view tabs it is given. It also names where every page and address
// the frame opens goes, so a test may take them instead.
#include "framework/win/MessageMap.h"
#include "resources/CommandIds.h"
#include "resources/MainFrameIds.h"

#include <commctrl.h>

#include <functional>
#include <string>

class CFrameBrowserTabs;

class CFrameAddressBox : public CMessageMap {
public:
    explicit CFrameAddressBox(CFrameBrowserTabs& tabs) : m_tabs(tabs) {}
    CFrameAddressBox(const CFrameAddressBox&) = delete;
    CFrameAddressBox& operator=(const CFrameAddressBox&) = delete;

    // The box in `toolbar` in front of "Go to url"; its notifications go to `frame`.
    void Create(HWND frame, HWND toolbar);
    HWND AddressBox() const { return m_box; }
    HWND AddressBoxEdit() const;
    bool IsFocusInAddressBox() const;
    std::string GetAddressText() const;
    void SetAddressText(const std::string& text);
    // An address typed into the box (blanks around it dropped): the browser tab that shows
    // exactly it, else opened.
    void GoToAddress(const std::string& address);
    // Where pages and addresses open (a browser tab); a test may take them instead.
    void OpenAddress(const std::string& address);
    void SetOpenAddressHook(std::function<void(const std::string&)> hook) {
        m_openAddressHook = std::move(hook);
    }
    const std::string& LastOpenedAddress() const { return m_lastOpenedAddress; }

    BEGIN_MSG_MAP(CFrameAddressBox)
    NOTIFY_CODE_HANDLER(CBEN_ENDEDITA, OnAddressEndEdit)
    COMMAND_ID_HANDLER(ID_GO_TO_URL, OnGoToUrl)
    END_MSG_MAP()

private:
    LRESULT OnAddressEndEdit(int, NMHDR* header, bool& handled);
    LRESULT OnGoToUrl(WORD, WORD, HWND, bool&);

    CFrameBrowserTabs& m_tabs;
    HWND m_box = nullptr;
    std::function<void(const std::string&)> m_openAddressHook;
    std::string m_lastOpenedAddress;
};
