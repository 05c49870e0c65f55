// CWebColumn's update road: starting the page job, the page's processing (the templates'
// match, or the change watch), the completion and the page shown for the column.
#include "columns/ColumnJobControl.h"
#include "columns/DocumentFile.h"
#include "columns/FeedMerge.h"
#include "columns/NewItemActions.h"
#include "columns/Settings.h"
#include "columns/UpdateHooks.h"
#include "columns/UpdateResult.h"
#include "columns/WebColumn.h"
#include "columns/WebOutput.h"
#include "foundation/EventRegistry.h"
#include "columns/UpdateJob.h"
#include "foundation/FileHandle.h"

#include <cstring>

void CWebColumn::Update() {
    CColumn::Update();
    // A page on disk is read and matched on the job too (without a download): a large file
    // must not hold the interface.
    StartColumnJob(m_job, *this);
}

void CWebColumn::OnUpdateDone(std::int32_t result) {
    if (result == ResultOk) {
        // The actions see this update's result: an error mark left by an earlier failure must
        // not put that failure's text into the RSS file of a good update.
        SetLastResult(result);
        const CUpdateHooks hooks = GetUpdateHooks();
        const bool fresh = GetNewCount() > 0;
        // The actions decide themselves what runs without new records ("always").
        if (hooks.runWebNewItemActions && (fresh || m_always))
            hooks.runWebNewItemActions(*this);
        // The popup and the sound mark new records; a page that brought none stays silent.
        if (fresh && GetPopup() && !g_Settings.silencePopups && hooks.addWebPopupEntry) {
            const CPopupItems popup = SelectPopupItems(MakeItemsOfWebRecords(*this, true));
            hooks.addWebPopupEntry(*this, popup.items, popup.more);
        }
        if (fresh && !g_Settings.silenceSound && GetSound() && hooks.playSound)
            hooks.playSound();
    }
    // Last: once done, the scheduler may retire the column and start it again.
    CColumn::OnUpdateDone(result);
}

void CWebColumn::CancelUpdate() {
    CancelColumnJob(m_job, *this);
}

bool CWebColumn::RequestCancelUpdate() {
    return RequestColumnJobStop(m_job, *this);
}

bool CWebColumn::IsReadyToStart() const {
    return m_job.IsFinished();
}

void CWebColumn::ParsePage(const std::function<bool()>& stop) {
    CWebPageMatch match = PrepareMatch();
    if (match.Run(stop))
        MergeMatch(match);
}

CWebPageMatch CWebColumn::PrepareMatch() {
    CWebPageMatch match;
    if (m_searchTemplates.empty()) {
        match.comparePages = !m_localFile;
        return match;
    }
    // A page larger than a download may be is refused as such a reply would be.
    const DocumentRead read = ReadDocumentFile(m_localFile ? GetUrl() : GetCachePath(), match.page);
    if (read == DocumentRead::TooLarge)
        throw CUpdateFailure(ResultTooLarge);
    if (read != DocumentRead::Read)
        return match;
    match.read = true;
    match.rule = GetArchiveRule();
    match.url = m_localFile ? std::string() : GetUrl();
    match.now = CurrentTime32();
    // The records are cut out of the page by copies of the templates' settings, without the
    // results lock (the views, Find and Mark All Read take it on the interface thread) or the
    // job's lock (a save takes it): a large page takes seconds to match. Only the merge holds
    // them.
    std::lock_guard<std::recursive_mutex> lock(m_resultsLock);
    for (const auto& search : m_searchTemplates) {
        CWebPageMatch::CPass pass;
        pass.settings = std::make_unique<CSearchTemplate>();
        pass.settings->CopySettingsFrom(*search);
        pass.lineage = search->GetLineage();
        match.passes.push_back(std::move(pass));
    }
    return match;
}

bool CWebPageMatch::Run(const std::function<bool()>& stop) {
    for (CPass& pass : passes) {
        if (pass.settings->FindRecords(page.data(), page.size(), url, now, stop, pass.found) ==
            CSearchTemplate::MatchStopped)
            return false;
    }
    return true;
}

void CWebColumn::MergeMatch(CWebPageMatch& match) {
    if (match.comparePages) {
        ComparePages();
        return;
    }
    if (!match.read)
        return;
    {
        std::lock_guard<std::recursive_mutex> lock(m_resultsLock);
        for (CWebPageMatch::CPass& pass : match.passes) {
            if (!pass.settings->HasFields())
                continue;
            // A template the sheet took away meanwhile takes nothing.
            for (const auto& search : m_searchTemplates) {
                if (search->GetLineage() == pass.lineage) {
                    search->MergeRecords(std::move(pass.found), match.rule, match.now);
                    break;
                }
            }
        }
        Recount();
    }
    if (GetNewCount() > 0)
        StampMergeTime();
    CEventRegistry::Instance().Dispatch(this, CEventRegistry::ItemListRebuilt);
}

void CWebColumn::ComparePages() {
    CFileHandle oldPage;
    CFileHandle newPage;
    if (!oldPage.OpenForRead(GetOldPagePath()) || !newPage.OpenForRead(GetCachePath()))
        return;
    bool changed = oldPage.Size() != newPage.Size();
    char a[255];
    char b[255];
    while (!changed) {
        std::size_t gotA = 0;
        std::size_t gotB = 0;
        if (!oldPage.Read(a, sizeof a, gotA) || !newPage.Read(b, sizeof b, gotB))
            return;
        if (gotA != gotB || std::memcmp(a, b, gotA) != 0)
            changed = true;
        if (gotA == 0 || gotB == 0)
            break;
    }
    if (changed)
        StampMergeTime();
}

CWebOutputSource CWebColumn::MakeOutputSource() const {
    CWebOutputSource source;
    source.title = GetTitle();
    source.lastUpdate = GetLastUpdateTime();
    source.lastChange = GetLastChangeTime();
    source.filters = &m_filters;
    for (const auto& search : m_searchTemplates)
        source.templates.push_back(search.get());
    return source;
}

std::string CWebColumn::BuildHtml(bool unreadOnly) const {
    std::lock_guard<std::recursive_mutex> lock(m_resultsLock);
    const CWebOutputSource source = MakeOutputSource();
    std::string html = "<table width=100%>\n";
    for (const auto& output : m_outputTemplates) {
        std::string text;
        RenderWebOutput(*output, source, text, true, true, unreadOnly);
        html += "<tr><td>\n" + text + "\n</td></tr>";
    }
    html += "\n</table>\n";
    return html;
}
