// Command ids of the program's menus, toolbar and accelerators, shared by the resource scripts
// and the code (a resource.h of our own). The ranges filled at run time sit between the fixed
// ids: keep every number as it is.
#pragma once

// File and new entries.
#define ID_FILE_NEW 57600  // New: RSS or Atom feed (toolbar, drops down the kinds)
#define ID_FILE_OPEN 57601 // Open a column file (toolbar, drops down)
#define ID_FILE_SAVE 57603 // Save contents as HTML (toolbar; accepted, no action)
#define ID_NEW_RSS_FEED 299
#define ID_NEW_WEB_FEED 302
#define ID_NEW_GROUP 32786
#define ID_NEW_LJ_USER_FEED 312
#define ID_NEW_YAHOO_GROUP_FEED 318
#define ID_NEW_MEMORIES_GROUP 32879
#define ID_NEW_MEMORIES_CHANNEL 32930
#define ID_NEW_FEEDS_FILTER 392
#define ID_SUBSCRIBE_FEEDSTER 50080
#define ID_SUBSCRIBE_DAYPOP 50081
#define ID_SUBSCRIBE_BLOGDIGGER 50082
#define ID_OPEN_COLUMN_FILE 309
#define ID_IMPORT_MOREOVER 306
#define ID_IMPORT_MYRSS 308
#define ID_OPML_LOAD_FILE 315
#define ID_OPML_LOAD_URL 314
#define ID_OPML_SAVE 317
#define ID_OPML_LOAD_INTO_TREE 32884
#define ID_EXPORT_FEEDS 350
#define ID_IMPORT_FEEDS 351
#define ID_EXPORT_GROUP_OPML 365
#define ID_EXPORT_GROUP 32995
#define ID_SAVE_FEED 251
#define ID_SAVE_RSS_FEED 32803
#define ID_SEARCH_FEED_DIRECTORY 32869
#define ID_APP_EXIT 57665

// Edit.
#define ID_EDIT_COPY 57634
#define ID_EDIT_PASTE 57637
#define ID_COPY 353
#define ID_COPY_SELECTION 343
#define ID_COPY_ITEM 33000
#define ID_BLOG_SELECTION 342
#define ID_FIND 354
#define ID_FIND_NEXT 355
#define ID_FIND_ITEMS 32894

// View.
#define ID_VIEW_TOOLBAR 59392
#define ID_VIEW_STATUS_BAR 59393
#define ID_VIEW_NEWSPAPER 32916
#define ID_VIEW_THREE_PANEL 32917
#define ID_VIEW_SPLIT_HORIZONTAL 32885
#define ID_VIEW_SPLIT_VERTICAL 32886
#define ID_VIEW_MEMORIES 32887
#define ID_VIEW_DESCRIPTIONS 32888
#define ID_MAXIMIZE_PREVIEW 33001
#define ID_HIDE_TREE_WHILE_BROWSING 32878
#define ID_SHOW_TITLE 32903
#define ID_SHOW_RECEIVED 32904
#define ID_SHOW_SUBJECT 32905
#define ID_SHOW_AUTHOR 32906
#define ID_SHOW_FLAGGED 33084
#define ID_FILTER_ALL_15_MINUTES 32919
#define ID_FILTER_ALL_HOUR 32920
#define ID_FILTER_ALL_DAY 32921
#define ID_FILTER_UNREAD_15_MINUTES 32922
#define ID_FILTER_UNREAD_HOUR 32923
#define ID_FILTER_UNREAD_DAY 32924
#define ID_FILTER_LATEST_10_UNREAD 32925
#define ID_FILTER_LATEST_100_UNREAD 32926
#define ID_TEXT_LARGER 32895
#define ID_TEXT_SMALLER 32896
#define ID_STYLE_DEFAULT 33030
#define ID_STYLE_MENU 33029        // toolbar "Style" button (drops down the styles)
#define ID_TOOLBAR_NEWSPAPER 33085 // toolbar "NewsPaper" button
#define ID_DISCOVERED_FEEDS 32997  // toolbar button dropping down the feeds found in a page
#define ID_GO_BACK 32874
#define ID_GO_FORWARD 32875
#define ID_GO_TO_URL 32999
#define ID_FILTER_FLAGGED 33082

// Tools and updates.
#define ID_TOOLS_BLOGGER 334
#define ID_TOOLS_SETTINGS 32792
#define ID_UPDATE_ALL 32868
#define ID_STOP_ALL 32877
#define ID_OFFLINE_MODE 366
#define ID_UPDATE_GROUP 32907
#define ID_UPDATE_SELECTED_FEEDS 32929
#define ID_UPDATE_RSS_FEED 32801
#define ID_UPDATE_WEB_FEED 32791
#define ID_UPDATE_PLUGIN_FEED 33033
#define ID_UPDATE_OR_REFRESH 32996 // toolbar: refresh the browser tab, else update the selection
#define ID_STOP_UPDATE 32787       // toolbar
#define ID_STOP_UPDATE_FEED 272
#define ID_STOP_UPDATE_SELECTED 32908
#define ID_STOP_OR_STOP_LOADING 32913 // toolbar: stop loading the browser tab, else stop the update
#define ID_SET_UPDATE_INTERVAL 32910
#define ID_SET_ARCHIVING 32911
#define ID_REFILTER 400

// Entries and items.
#define ID_GROUP_PROPERTIES 32781
#define ID_WEB_FEED_PROPERTIES 32915
#define ID_PLUGIN_FEED_PROPERTIES 33032
#define ID_RSS_FEED_PROPERTIES 32802
#define ID_MEMORIES_CHANNEL_PROPERTIES 32881
#define ID_MEMORIES_GROUP_PROPERTIES 32880
#define ID_FILTER_PROPERTIES 398
#define ID_DELETE_GROUP 32780
#define ID_DELETE_WEB_FEED 32914
#define ID_DELETE_RSS_FEED 32800
#define ID_DELETE_MEMORIES_CHANNEL 32882
#define ID_DELETE_MEMORIES_GROUP 32883
#define ID_DELETE_SCRIPT_COLUMN 32795
#define ID_DELETE_PLUGIN_FEED 33034
#define ID_DELETE_FILTER 399
#define ID_DELETE_SELECTED 32909
#define ID_MEMORIES_FROM_SELECTION 403
#define ID_MEMORIES_FROM_ITEM 404
#define ID_MARK_ALL_READ 336
#define ID_MARK_ALL_UNREAD 337
#define ID_MARK_ITEM_READ 32927
#define ID_MARK_ITEM_UNREAD 32928
#define ID_MARK_ITEM_PERSISTENT 32918
#define ID_BLOG_ITEM 32902
#define ID_DELETE_ITEM 33028
#define ID_CLEAR_ALL_ITEMS 33002

// Browser tabs.
#define ID_TAB_CLOSE 32796
#define ID_TAB_COPY_ADDRESS 349
#define ID_TAB_OPEN_EXTERNAL 32873
#define ID_TAB_CLOSE_ALL 32797

// Help and tray.
#define ID_HELP_TOPICS 247
#define ID_HELP_FINDER 57670
#define ID_HELP_KEYBOARD 348
#define ID_HELP_WEB 241
#define ID_HELP_FAQ 242
#define ID_HELP_BUG_REPORT 244
#define ID_HELP_SUGGESTIONS 245
#define ID_HELP_INFORMATION_REQUEST 250
#define ID_APP_ABOUT 57664
#define ID_TRAY_RESTORE 254

// Accelerator table 128: the keys give these ids, which run the command named beside them.
#define ID_ACCEL_DELETE_SELECTED 33035
#define ID_ACCEL_FIND_NEXT 33036
#define ID_ACCEL_STOP_UPDATE 33037
#define ID_ACCEL_UPDATE 33038
#define ID_ACCEL_MAXIMIZE_PREVIEW 33039
#define ID_ACCEL_TEXT_SMALLER 33040
#define ID_ACCEL_FILTER_0 33041
#define ID_ACCEL_FILTER_1 33042
#define ID_ACCEL_FILTER_2 33043
#define ID_ACCEL_FILTER_3 33044
#define ID_ACCEL_FILTER_4 33045
#define ID_ACCEL_FILTER_5 33046
#define ID_ACCEL_FILTER_6 33047
#define ID_ACCEL_FILTER_7 33048
#define ID_ACCEL_FILTER_8 33083
#define ID_ACCEL_TEXT_LARGER 33049
#define ID_ACCEL_CLEAR_ALL_ITEMS 33050
#define ID_ACCEL_COPY_INSERT 33051
#define ID_ACCEL_SELECT_ALL 33052
#define ID_ACCEL_BOLD 33053
#define ID_ACCEL_COPY 33054
#define ID_ACCEL_DESCRIPTIONS 33055
#define ID_ACCEL_FIND 33056
#define ID_ACCEL_INSERT_IMAGE 33057
#define ID_ACCEL_ITALIC 33058
#define ID_ACCEL_PASTE_LINK 33059
#define ID_ACCEL_MARK_ALL_READ 33060
#define ID_ACCEL_NEW_FEED 33061
#define ID_ACCEL_ORDERED_LIST 33062
#define ID_ACCEL_POST 33063
#define ID_ACCEL_BLOCK_QUOTE 33064
#define ID_ACCEL_INSERT_TABLE 33065
#define ID_ACCEL_UNDERLINE 33066
#define ID_ACCEL_PASTE 33067
#define ID_ACCEL_CLOSE_TAB 33068
#define ID_ACCEL_CUT 33069
#define ID_ACCEL_UNDO 33070
#define ID_ACCEL_UPDATE_ALL 33071
#define ID_ACCEL_STOP_ALL 33072
#define ID_ACCEL_CUT_SHIFT_DELETE 33073
#define ID_ACCEL_PERSISTENT 33074
#define ID_ACCEL_MARK_READ 33075
#define ID_ACCEL_MARK_UNREAD 33076
#define ID_ACCEL_THREE_PANEL 33077
#define ID_ACCEL_NEWSPAPER 33078
#define ID_ACCEL_FIND_ITEMS 33079
#define ID_ACCEL_BLOG_SELECTION 33080
#define ID_ACCEL_MEMORIES 33081

// Placeholders and the first ids of the command ranges filled at run time (each range inclusive).
#define ID_DISCOVERED_FEED_FIRST 40300       // 40300-40399: feeds found in the shown page
#define ID_ITEM_TO_MEMORIES_FIRST 40400      // 40400-40599: selected item into a memories folder
#define ID_SELECTION_TO_MEMORIES_FIRST 40600 // 40600-40799: page selection into a memories folder
#define ID_SERVICE_FIRST                                                                           \
    40800 // 40800-40999: search-template scripts ("Services"); also its placeholder
#define ID_STYLE_FIRST 50000  // 50000-50099: XSL styles
#define ID_PLUGIN_FIRST 50100 // 50100-50199: plug-ins of the "Plugins" menu
#define ID_PLUGINS_NONE 50199 // "No Plugins Availible" placeholder

// The texts of commands whose own ids hold texts of the blog editor (CommandStrings.rc).
#define IDS_COMMAND_TEXT_FILTER_PROPERTIES 2960
#define IDS_COMMAND_TEXT_DELETE_FILTER 2961
#define IDS_COMMAND_TEXT_REFILTER 2962
#define IDS_COMMAND_TEXT_MEMORIES_FROM_SELECTION 2963
#define IDS_COMMAND_TEXT_MEMORIES_FROM_ITEM 2964

#ifndef RC_INVOKED
// The id of a command's text ("help\ntip"): the command's own id but for those five.
constexpr int CommandTextId(int command) {
    return command == ID_FILTER_PROPERTIES         ? IDS_COMMAND_TEXT_FILTER_PROPERTIES
           : command == ID_DELETE_FILTER           ? IDS_COMMAND_TEXT_DELETE_FILTER
           : command == ID_REFILTER                ? IDS_COMMAND_TEXT_REFILTER
           : command == ID_MEMORIES_FROM_SELECTION ? IDS_COMMAND_TEXT_MEMORIES_FROM_SELECTION
           : command == ID_MEMORIES_FROM_ITEM      ? IDS_COMMAND_TEXT_MEMORIES_FROM_ITEM
                                                   : command;
}
#endif
