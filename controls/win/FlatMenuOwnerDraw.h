#pragma once
// Turns the items of a window's popup menus into flat owner-drawn items as each popup opens
// (WM_INITMENUPOPUP), and answers their measure, draw and mnemonic messages. Items keep their
// strings, so code that reads or translates menus by text still sees them. Images come from a
// toolbar: a command on the toolbar shows the toolbar button's image in the menu.
#include "controls/win/FlatMenu.h"
#include "framework/win/MessageMap.h"

#include <map>
#include <memory>
#include <utility>

class CFlatMenuOwnerDraw : public CMessageMap {
public:
    // The toolbar whose images the menu items borrow (none for no images).
    void SetImageSource(HWND toolbar) { m_toolbar = toolbar; }
    // Makes every item of `popup` owner-drawn (its submenus when they open).
    void Convert(HMENU popup);
    bool IsOurs(ULONG_PTR itemData) const;
    // Records kept now (those of menus destroyed since are dropped at the next conversion).
    size_t RecordCount() const { return m_items.size(); }

    BEGIN_MSG_MAP(CFlatMenuOwnerDraw)
    MESSAGE_HANDLER(WM_INITMENUPOPUP, OnInitMenuPopup)
    MESSAGE_HANDLER(WM_MEASUREITEM, OnMeasureItem)
    MESSAGE_HANDLER(WM_DRAWITEM, OnDrawItem)
    MESSAGE_HANDLER(WM_MENUCHAR, OnMenuChar)
    END_MSG_MAP()

private:
    LRESULT OnInitMenuPopup(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnMeasureItem(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnDrawItem(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnMenuChar(UINT, WPARAM, LPARAM, bool&);
    int ImageOf(UINT command) const;
    void DropStaleRecords(HMENU converting, int count);

    HWND m_toolbar = nullptr;
    // One record per (menu, position), kept while its menu lives: context menus are loaded
    // afresh each time they open, so records of destroyed menus are dropped.
    std::map<std::pair<HMENU, UINT>, std::unique_ptr<FlatMenuItem>> m_items;
};
