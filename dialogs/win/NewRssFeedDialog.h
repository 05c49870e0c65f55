#pragma once
// "New RSS or ATOM feed" (292): title (default "New RSS Feed"), "Use Title from RSS feed",
// address, "Configurate rss feed".
#include "dialogs/win/NewFeedDialog.h"
#include "resources/DialogIds.h"

class CNewRssFeedDialog : public CNewFeedDialog {
public:
    CNewRssFeedDialog()
        : CNewFeedDialog(IDD_NEW_RSS_FEED, RequiredTextDialog::NewRssFeed, "New RSS Feed") {}
};
