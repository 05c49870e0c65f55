#pragma once
// Matching search templates over a page can take a while (a large page, a slow expression),
// so it runs on a worker under "Searching the page, please wait..." with Cancel, the window
// answering meanwhile. A cancelled worker is let go and ends on its own: it matches copies of
// the templates and of the page that it shares with nobody but the caller, who takes their
// records only when every template ran to its end.
#include "columns/FeedMerge.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class CSearchTemplate;

// True when every template of `templates` matched `page` to its end; false after Cancel (the
// copies then hold whatever the worker left, and the caller drops them). While the progress
// is up its owner's window takes no input, and a second call made meanwhile (a command sent
// to the window) answers false at once.
bool MatchTemplatesWithProgress(HWND owner, const std::string& caption,
                                std::vector<std::shared_ptr<CSearchTemplate>> templates,
                                std::shared_ptr<const std::string> page,
                                const CArchiveRule& archive, const std::string& pageUrl);
