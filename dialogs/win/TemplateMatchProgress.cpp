/*
 * Lets only one template match run at a time, runs it under CTaskProgressDialog and reports
 * whether every template finished.
 */
#include "dialogs/win/TemplateMatchProgress.h"

#include "columns/SearchTemplate.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/win/TaskProgressDialog.h"
#include "resources/WebEditorIds.h"

#include <utility>

namespace {
// Interface thread only: a match whose progress is up.
bool g_matching = false;
} // namespace

bool MatchTemplatesWithProgress(HWND owner, const std::string& caption,
                                std::vector<std::shared_ptr<CSearchTemplate>> templates,
                                std::shared_ptr<const std::string> page,
                                const CArchiveRule& archive, const std::string& pageUrl) {
    // A nested call or a missing page answers false without touching the flag.
    if (g_matching || !page)
        return false;
    g_matching = true;
    // The task takes the templates and the page by move and copies the rest, because after Cancel
    // it may still run once this function has returned.
    auto match = [templates = std::move(templates), page = std::move(page), archive,
                  pageUrl](CTaskContext& context) {
        const auto stop = [&context] { return context.IsCancelled(); };
        for (const auto& search : templates) {
            if (search->Match(page->data(), page->size(), archive, pageUrl, 0, stop) ==
                CSearchTemplate::MatchStopped)
                return false;
        }
        return true;
    };
    CTaskProgressDialog progress(caption, LoadUiString(IDS_WEB_SEARCHING_WAIT), std::move(match));
    const bool done = progress.DoModal(owner) == IDOK;
    // The flag is cleared only after the modal loop has returned.
    g_matching = false;
    return done;
}
