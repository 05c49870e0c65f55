// Ids of the interface texts shared by every window (Strings.rc); a language file may replace
// any of them by its id.
#pragma once

// The colour picker's two extra cells.
#define IDS_COLOR_AUTOMATIC 162
#define IDS_COLOR_MORE 163

#define IDS_ERROR_CAPTION 483
#define IDS_FEED_UPDATING 513
#define IDS_NO_NEW_RECORDS 514
#define IDS_FEED_CHANGED 515
#define IDS_FEED_NOT_UPDATED 516
#define IDS_READ_COMMENTS 517
#define IDS_POST_REPLY 548

// Buttons and check boxes of the message box and the property sheet.
#define IDS_BUTTON_OK 523
#define IDS_BUTTON_CANCEL 524
#define IDS_BUTTON_NO_TO_ALL 525
#define IDS_BUTTON_NO 526
#define IDS_BUTTON_YES_TO_ALL 527
#define IDS_BUTTON_YES 528
#define IDS_BUTTON_IGNORE 529
#define IDS_BUTTON_RETRY 530
#define IDS_BUTTON_ABORT 531
#define IDS_BUTTON_CONTINUE 532
#define IDS_BUTTON_HELP 533
#define IDS_CHECK_DONT_ASK_AGAIN 534
#define IDS_CHECK_DONT_TELL_AGAIN 535

// The import dialogs: the list's columns and the filter's choices.
#define IDS_IMPORT_TITLE 414
#define IDS_IMPORT_ITEM_CONTENT 415
#define IDS_IMPORT_LINK 416
#define IDS_IMPORT_URL 429
#define IDS_IMPORT_ALL 430
#define IDS_IMPORT_NO_FILTER 431
