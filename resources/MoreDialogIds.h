// Resource and control ids of the task, reply, subscription, About and import dialogs
// (MoreDialogs.rc).
#pragma once

// Task progress: the message and the moving bar; the caption is the caller's.
#define IDD_TASK_PROGRESS 411
#define IDC_TASK_PROGRESS_TEXT 1218
#define IDC_TASK_PROGRESS_BAR 1219

// Post Reply: the three remembered fields and the comment.
#define IDD_POST_REPLY 412
#define IDC_POST_REPLY_NAME 1201
#define IDC_POST_REPLY_EMAIL 1177
#define IDC_POST_REPLY_URL 1224
#define IDC_POST_REPLY_COMMENT 1221

// New Search Engine Subscription: the search words.
#define IDD_SEARCH_SUBSCRIPTION 418
#define IDC_SEARCH_SUBSCRIPTION_TEXT 1221

// About: the animation area and the information text.
#define IDD_ABOUT 100
#define IDC_ABOUT_RAIN 1124
#define IDC_ABOUT_INFO 1184

// Select Feeds: the catalogue's groups and an OPML file.
#define IDD_FEED_CATALOG 405
#define IDC_FEED_CATALOG_LIST 1151
#define IDC_FEED_CATALOG_OPML 1211
#define IDC_FEED_CATALOG_BROWSE 1136
#define IDC_FEED_CATALOG_SELECT_ALL 3
#define IDC_FEED_CATALOG_DESELECT_ALL 4

// Import RSS Feeds: the filter and the candidates.
#define IDD_IMPORT_FEEDS 310
#define IDC_IMPORT_FEEDS_MODE 1115
#define IDC_IMPORT_FEEDS_FILTER_TEXT 1152
#define IDC_IMPORT_FEEDS_FILTER 1136
#define IDC_IMPORT_FEEDS_LIST 1151
#define IDC_IMPORT_FEEDS_SELECT_ALL 3
#define IDC_IMPORT_FEEDS_DESELECT_ALL 4
