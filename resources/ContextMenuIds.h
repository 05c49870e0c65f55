// Menus shown at the cursor or under a toolbar button (each one popup at position 0), and the
// positions where code fills their submenus. Code finds those submenus by position: keep the
// menus in ContextMenus.rc and these numbers together.
#pragma once

#define IDR_MENU_GROUP 213            // a group of the feeds tree
#define IDR_MENU_TREE_EMPTY 214       // the empty area of the feeds tree
#define IDR_MENU_WEB_FEED 217         // a web feed
#define IDR_MENU_SELECTED_FEEDS 218   // several selected entries
#define IDR_MENU_STOP_UPDATE 255      // a web, RSS, script or plug-in feed while it updates
#define IDR_MENU_NEW_DROPDOWN 294     // toolbar "New" drop-down
#define IDR_MENU_RSS_FEED 300         // an RSS feed
#define IDR_MENU_OPEN_DROPDOWN 304    // toolbar "Open" drop-down
#define IDR_MENU_BROWSER_TAB 305      // a browser tab
#define IDR_MENU_PAGE_SELECTION 341   // a text selection in a shown page
#define IDR_MENU_SCRIPT_COLUMN 342    // a script column
#define IDR_MENU_ITEM 369             // an item of the item list
#define IDR_MENU_ITEM_HEADER 377      // the item list's header
#define IDR_MENU_MEMORIES_EMPTY 390   // the empty area of the memories tree
#define IDR_MENU_MEMORIES_GROUP 396   // a memories group
#define IDR_MENU_FILTER 397           // a filter
#define IDR_MENU_DISCOVERED 398       // toolbar drop-down of the feeds found in the shown page
#define IDR_MENU_MEMORIES_CHANNEL 399 // a memories channel
#define IDR_MENU_STYLES 400           // toolbar "Style" drop-down
#define IDR_MENU_PLUGIN_FEED 414      // a plug-in feed
// The tray icon's menu is IDR_TRAYMENU (253, MainFrameIds.h).

// Submenu positions, in the menu's one popup.
#define POS_GROUP_NEW 3             // menu 213: "New..."
#define POS_GROUP_NEW_SERVICES 7    //   and its "Services"
#define POS_NEW_DROPDOWN_SERVICES 6 // menu 294: "Services"
#define POS_SELECTION_MEMORIES 3    // menu 341: "To Memories"
#define POS_ITEM_MEMORIES 12        // menu 369: "To Memories"
// Main menu 128: "&File" > "&New" > "Services", and the top-level "Plugins".
#define POS_MAIN_FILE 0
#define POS_FILE_NEW 0
#define POS_FILE_NEW_SERVICES 9
#define POS_MAIN_PLUGINS 2
