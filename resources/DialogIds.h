// Resource and control ids of the dialogs, shared by Dialogs.rc and the dialogs' code.
#pragma once

// RSS Autodiscovery: the question, and whether to go on asking for this web feed.
#define IDD_AUTODISCOVERY 352
#define IDC_AUTODISCOVERY_CONTINUE 1149
#define IDC_AUTODISCOVERY_TEXT 1185
