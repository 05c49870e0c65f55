// Ids of the resources of the main window's views: the image strips of the trees and of the
// item list, and their interface texts (a language file may replace any text by its id).
#pragma once

#define IDB_ITEMIMAGES 205
#define IDB_TREEIMAGES 311

#define IDS_ALL_FEEDS 406
// "Title" is one text with the import dialogs' column (Strings.rc).
#define IDS_COLUMN_TITLE 414
#define IDS_MEMORIES 433
#define IDS_PERSISTENT_DELETE 441
#define IDS_PERSISTENT_CAPTION 442
#define IDS_COLUMN_READ_STATE 446
#define IDS_COLUMN_RECEIVED 447
#define IDS_COLUMN_SUBJECT 448
#define IDS_COLUMN_AUTHOR 449
#define IDS_COLUMN_PERSISTENT 450
#define IDS_FEED_IS_UPDATING 451
#define IDS_NO_ITEMS 452
#define IDS_EMPTY_TITLE 512
#define IDS_UNREAD_ROOT 536
#define IDS_PATTERN_CHANGED 566
