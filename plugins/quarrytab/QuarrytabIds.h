#pragma once
// Resource ids of the web-mail plug-in library.
#define IDD_QUARRYTAB_SETTINGS 201
#define IDI_QUARRYTAB 202
#define IDC_QUARRYTAB_LOGIN 202
#define IDC_QUARRYTAB_PASSWORD 203
#define IDS_QUARRYTAB_FILE 100
