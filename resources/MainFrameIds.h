// Resource and command ids of the main frame, shared by MainFrame.rc and the frame's code.
#pragma once

#include "CommandIds.h"

// Resources.
#define IDR_MAINFRAME 128  // menu, accelerators, toolbar and icon of the frame
#define IDB_MENUIMAGES 130 // images of the command bar's menus (a bitmap and a toolbar layout)
#define IDB_TOOLBAR_DISABLED 131 // toolbar 128's images as disabled buttons show them
#define IDR_BLOG_EDITOR_ACCEL 415 // the blog editor's accelerators
#define IDI_TRAY_OLD 291
#define IDR_TRAYMENU 253 // the tray icon's menu

// Bars and panes.
#define ID_TOOLBAR 0xE800
#define ID_STATUS_BAR 59393
#define ID_PANE_INFO 189
#define ID_PANE_UPDATES 190

// Interface texts.
#define IDS_READY 57345
#define IDS_UPDATE_COUNTS 438
#define IDS_NO_CONNECTION 439
#define IDS_CONNECTION_ERROR 440
#define IDS_UNREAD_ENTRIES 537
#define IDS_NEW_VERSION 488
#define IDS_LAST_CHANGES 489
#define IDS_NEW_VERSION_CAPTION 490
#define IDS_MAIL_SUBJECT 445
#define IDS_NOTIFY_UPDATED 578
// Our own: files that could not be written at close or at the end of the session.
#define IDS_SAVE_FAILED 2950
// Our own: a tree file that exists but cannot be read at start.
#define IDS_TREE_FILE_UNREADABLE 2985
// The view filters' and Find Items' titles over the item list.
#define IDS_FILTER_15_MINUTES 457
#define IDS_FILTER_HOUR 458
#define IDS_FILTER_DAY 459
#define IDS_FILTER_UNREAD_15_MINUTES 460
#define IDS_FILTER_UNREAD_HOUR 461
#define IDS_FILTER_UNREAD_DAY 462
#define IDS_FILTER_LATEST_10 466
#define IDS_FILTER_LATEST_100 467
#define IDS_FIND_ITEMS_RESULT 470
#define IDS_FILTER_FLAGGED 579

// The address box in the toolbar (a child of the toolbar, not of a dialog).
#define ID_ADDRESS_BOX 1210
