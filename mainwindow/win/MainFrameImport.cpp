// Imports that go through picking: the candidates of a feed list or a feed directory shown in
// "Import RSS Feeds", the two directory services downloaded with the progress dialog, and the
// first-run offer of the catalogue sets and a feed list while the tree is empty, and the
// feeds a directory search found.
#include "columns/ColumnTree.h"
#include "columns/FeedListDocument.h"
#include "columns/ImportList.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/FeedCatalog.h"
#include "dialogs/FieldValues.h"
#include "dialogs/win/FeedCatalogDialog.h"
#include "dialogs/win/FeedSearchDialog.h"
#include "dialogs/win/ImportFeedsDialog.h"
#include "foundation/Environment.h"
#include "mainwindow/win/DownloadProgressDialog.h"
#include "mainwindow/win/MainFrame.h"

#include "columns/TreeFiles.h"
#include "resources/StringIds.h"

#include <algorithm>

namespace {
const char kImportedFeeds[] = "Imported Feeds";
// The cache files of the two directories in "Feeds" beside the program.
const char* const kDirectoryFiles[] = {"moreover.rdf", "myrss.rdf"};
} // namespace

int CMainFrame::AddImportedFeeds(const CImportList& list, bool pick) {
    std::vector<const CFeedDirectoryEntry*> candidates;
    list.CollectEntries(candidates);
    return AddFeedCandidates(candidates, pick);
}

int CMainFrame::AddFeedCandidates(std::vector<const CFeedDirectoryEntry*> candidates, bool pick) {
    CFeedDirectoryList chosen;
    if (pick) {
        if (candidates.empty()) {
            ReportFeedsAdded(0, 0);
            return 0;
        }
        CFeedDirectoryList shown;
        for (const CFeedDirectoryEntry* c : candidates)
            AddFeedDirectoryEntry(shown, c->GetSiteUrl(), c->GetFeedUrl(), c->GetDescription(),
                                  c->GetTitle());
        CImportFeedsDialog dialog(shown);
        dialog.m_filterText = m_importFilterText;
        if (dialog.DoModal(m_hWnd) != 1)
            return 0;
        m_importFilterText = dialog.m_filterText;
        chosen = dialog.TakeChosen();
        candidates.clear();
        for (const auto& c : chosen)
            candidates.push_back(c.get());
    }
    // A feed already in the tree is refused with its message; the others go on.
    std::vector<std::pair<std::string, std::string>> feeds;
    for (const CFeedDirectoryEntry* candidate : candidates)
        feeds.emplace_back(candidate->GetTitle(), candidate->GetFeedUrl());
    const int added = m_tree->AddRssColumns(feeds);
    const int refused = static_cast<int>(feeds.size()) - added;
    if (added > 0)
        BroadcastHint(HINT_REFILL_TREE, nullptr);
    if (pick)
        ReportFeedsAdded(added, refused);
    return added;
}

void CMainFrame::ReportFeedsAdded(int added, int refused) {
    AppMessageBox(m_hWnd,
                  FieldRangeMessage(LoadUiString(IDS_FEEDS_ADDED_REFUSED), std::string(), added,
                                    refused),
                  LoadUiString(IDS_IMPORT_CAPTION), MB_OK | MB_ICONINFORMATION);
}

void CMainFrame::SetDirectoryAddress(int which, const std::string& address) {
    if (which >= 0 && which < kDirectoryCount)
        m_directoryAddress[which] = address;
}

int CMainFrame::ImportDirectory(int which) {
    if (which < 0 || which >= kDirectoryCount)
        return 0;
    const std::string folder = GetModuleFolder() + "Feeds";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    const std::string cache = folder + "\\" + kDirectoryFiles[which];
    const std::string& address = m_directoryAddress[which];
    CDownloadProgressDialog download(address, cache);
    const INT_PTR ended = download.Run(m_hWnd);
    if (ended == CDownloadProgressDialog::kCancelled)
        return 0;
    if (ended != CDownloadProgressDialog::kEnded || download.HasError()) {
        AppMessageBox(m_hWnd, LoadUiString(IDS_DOWNLOAD_ERROR) + address,
                      LoadUiString(IDS_ERROR_CAPTION), MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    CImportList list(kImportedFeeds);
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    // A directory that does not parse adds nothing, and says so.
    if (!CFeedListDocument::ReadFile(cache, list)) {
        ReportUnreadableList(address);
        return 0;
    }
    return AddImportedFeeds(list, true);
}

void CMainFrame::FirstRunImport() {
    // A tree file that could not be read is no first run: its tree is still on disk.
    if (!GetRoot().GetChildren().empty() || ColumnsSaveHeld(m_dataFolder))
        return;
    CFeedCatalogDialog dialog(FeedCatalogPath(GetModuleFolder()));
    if (dialog.DoModal(m_hWnd) != 1)
        return;
    std::vector<std::string> files;
    for (const CFeedCatalogGroup& group : dialog.GetChosenGroups())
        files.push_back(group.file);
    FirstRunImportFiles(files, dialog.m_opmlPath);
}

void CMainFrame::ImportSearchResults() {
    // Searches that were cancelled end by themselves; the ones that have are let go.
    m_feedSearches.erase(std::remove_if(m_feedSearches.begin(), m_feedSearches.end(),
                                        [](const std::unique_ptr<CFeedSearchRunner>& search) {
                                            return !search->IsRunning();
                                        }),
                         m_feedSearches.end());
    auto search = std::make_unique<CFeedSearchRunner>();
    if (!m_feedSearchEndpoint.empty())
        search->Job().SetEndpoint(m_feedSearchEndpoint);
    CFeedSearchDialog dialog(*search);
    const INT_PTR ended = dialog.DoModal(m_hWnd);
    if (search->IsRunning()) {
        m_feedSearches.push_back(std::move(search));
        return;
    }
    if (ended != CFeedSearchDialog::kFound)
        return;
    std::vector<const CFeedDirectoryEntry*> candidates;
    for (const auto& entry : search->GetResults())
        candidates.push_back(entry.get());
    AddFeedCandidates(candidates, true);
}

LRESULT CMainFrame::OnImportSearchResults(WORD, WORD, HWND, bool&) {
    ImportSearchResults();
    return 0;
}

LRESULT CMainFrame::OnImportDirectory(WORD, WORD id, HWND, bool&) {
    ImportDirectory(id == ID_IMPORT_MYRSS ? 1 : 0);
    return 0;
}
