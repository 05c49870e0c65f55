// Resource and command ids of the main frame, shared by MainFrame.rc and the frame's code.
#pragma once

// Resources.
#define IDR_MAINFRAME 128  // menu, accelerators, toolbar and icon of the frame
#define IDB_MENUIMAGES 130 // images of the command bar's menus
#define IDI_TRAY_OLD 291

// Bars and panes.
#define ID_VIEW_TOOLBAR 59392
#define ID_VIEW_STATUS_BAR 59393
#define ID_TOOLBAR 0xE800
#define ID_STATUS_BAR 59393
#define ID_PANE_INFO 189
#define ID_PANE_UPDATES 190
#define ATL_IDS_IDLEMESSAGE_TEXT 57345

// Commands the frame handles itself.
#define ID_APP_EXIT 57665
#define ID_APP_ABOUT 57664
#define ID_FILE_NEW 57600
#define ID_FILE_OPEN 57601
#define ID_UPDATE_ALL 32868
#define ID_STOP_ALL 32877
#define ID_OFFLINE_MODE 366
#define ID_TRAY_RESTORE 254
#define ID_ACCEL_UPDATE_ALL 33071
#define ID_ACCEL_STOP_ALL 33072

// Interface texts.
#define IDS_READY 57345
#define IDS_UPDATE_COUNTS 438
#define IDS_NO_CONNECTION 439
#define IDS_CONNECTION_ERROR 440
#define IDS_UNREAD_ENTRIES 537
#define IDS_NEW_VERSION 488
#define IDS_LAST_CHANGES 489
#define IDS_NEW_VERSION_CAPTION 490
// Our own: files that could not be written at close or at the end of the session.
#define IDS_SAVE_FAILED 2950
