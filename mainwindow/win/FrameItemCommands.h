#pragma once
// The item commands of the main window, from the menus and keys: read, unread, persistent and
// delete of the item list's selected items (three-panel layout, where the list is shown),
// copying the selected item and opening an item's link on a double click, marking every item
// of the selected feed or group read or unread, and clearing the selected feed.
#include "framework/win/MessageMap.h"
#include "mainwindow/win/ItemListView.h"
#include "resources/CommandIds.h"

#include <vector>

class CFeedItem;
class CFrameAddressBox;
class CFrameLayout;
class CTreeEntry;

class CFrameItemCommands : public CMessageMap {
public:
    class Host {
    public:
        // The feeds tree's selected entry while the feeds tree drives the item list (not the
        // memories or a filter view), else null: valid for the call only.
        virtual CTreeEntry* SelectedFeedsEntry() const = 0;
        virtual void BroadcastHint(int code, CTreeEntry* entry) = 0;
        virtual void BroadcastHints(int code, const std::vector<CTreeEntry*>& entries) = 0;

    protected:
        ~Host() = default;
    };

    CFrameItemCommands(Host& host, const CFrameLayout& layout, CItemListView& itemList,
                       CFrameAddressBox& addressBox)
        : m_host(host), m_layout(layout), m_itemList(itemList), m_addressBox(addressBox) {}
    CFrameItemCommands(const CFrameItemCommands&) = delete;
    CFrameItemCommands& operator=(const CFrameItemCommands&) = delete;

    // The item list's focused selected item (three-panel layout only), or null.
    CFeedItem* SelectedItem() const;
    // Every RSS and web column of the selected feed or group, then one hint 26 or 27 for them
    // all.
    void MarkAllItems(bool unread);

    BEGIN_MSG_MAP(CFrameItemCommands)
    COMMAND_ID_HANDLER(ID_MARK_ITEM_READ, OnMarkItemRead)
    COMMAND_ID_HANDLER(ID_ACCEL_MARK_READ, OnMarkItemRead)
    COMMAND_ID_HANDLER(ID_MARK_ITEM_UNREAD, OnMarkItemUnread)
    COMMAND_ID_HANDLER(ID_ACCEL_MARK_UNREAD, OnMarkItemUnread)
    COMMAND_ID_HANDLER(ID_MARK_ITEM_PERSISTENT, OnToggleItemPersistent)
    COMMAND_ID_HANDLER(ID_ACCEL_PERSISTENT, OnToggleItemPersistent)
    COMMAND_ID_HANDLER(ID_DELETE_ITEM, OnDeleteItem)
    COMMAND_ID_HANDLER(ID_MARK_ALL_READ, OnMarkAllRead)
    COMMAND_ID_HANDLER(ID_ACCEL_MARK_ALL_READ, OnMarkAllRead)
    COMMAND_ID_HANDLER(ID_MARK_ALL_UNREAD, OnMarkAllUnread)
    COMMAND_ID_HANDLER(ID_ACCEL_UNDERLINE, OnMarkAllUnread) // the blog editor is not open
    COMMAND_ID_HANDLER(ID_CLEAR_ALL_ITEMS, OnClearAllItems)
    COMMAND_ID_HANDLER(ID_ACCEL_CLEAR_ALL_ITEMS, OnClearAllItems)
    COMMAND_ID_HANDLER(ID_FILE_SAVE, OnSaveContents)
    COMMAND_ID_HANDLER(ID_COPY_ITEM, OnCopyItem)
    NOTIFY_CODE_HANDLER(ILN_LDBLCLICK, OnItemActivated)
    END_MSG_MAP()

private:
    LRESULT OnMarkItemRead(WORD, WORD, HWND, bool&);
    LRESULT OnMarkItemUnread(WORD, WORD, HWND, bool&);
    LRESULT OnToggleItemPersistent(WORD, WORD, HWND, bool&);
    LRESULT OnDeleteItem(WORD, WORD, HWND, bool&);
    LRESULT OnSaveContents(WORD, WORD, HWND, bool&);
    LRESULT OnMarkAllRead(WORD, WORD, HWND, bool&);
    LRESULT OnMarkAllUnread(WORD, WORD, HWND, bool&);
    LRESULT OnClearAllItems(WORD, WORD, HWND, bool&);
    LRESULT OnCopyItem(WORD, WORD, HWND control, bool&);
    LRESULT OnItemActivated(int, NMHDR* header, bool& handled);
    bool ListShown() const;

    Host& m_host;
    const CFrameLayout& m_layout;
    CItemListView& m_itemList;
    CFrameAddressBox& m_addressBox;
};
