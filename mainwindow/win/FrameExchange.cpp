// Feed lists in and out of the tree, and the imports that go through picking: each command
// picks its file (or the feeds) and calls the operation that does the work on a path.
#include "mainwindow/win/FrameExchange.h"

#include "columns/ColumnGroup.h"
#include "columns/ColumnSetWriter.h"
#include "columns/ColumnTree.h"
#include "columns/ExchangeFileNames.h"
#include "columns/FeedListDocument.h"
#include "columns/ImportList.h"
#include "columns/TreeFiles.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/FeedCatalog.h"
#include "dialogs/FieldValues.h"
#include "dialogs/win/EnterUrlDialog.h"
#include "dialogs/win/FeedCatalogDialog.h"
#include "dialogs/win/FeedSearchDialog.h"
#include "dialogs/win/ImportFeedsDialog.h"
#include "foundation/Environment.h"
#include "framework/win/FileDialog.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/win/DownloadProgressDialog.h"
#include "resources/StringIds.h"

#include <algorithm>
#include <exception>

namespace {

const char kOpmlFilter[] = "OPML Files (*.opml)|*.opml|";
const char kSetFilter[] = "XML Files (*.xml)|*.xml|";
const char kColumnFilter[] = "Glimmerpost Column File (*.clm)|*.clm|";
const char kImportedFeeds[] = "Imported Feeds";

// The chosen file, or empty on Cancel.
std::string PickFile(HWND owner, bool open, const char* filter, const char* extension,
                     const std::string& name = "", const std::string& folder = "") {
    CFileDialog dialog(open, filter, extension, name,
                       open ? OFN_FILEMUSTEXIST | OFN_HIDEREADONLY
                            : OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY);
    if (!folder.empty())
        dialog.SetInitialFolder(folder);
    return dialog.DoModal(owner) == IDOK ? dialog.GetPathName() : std::string();
}

// The cache files of the two directories in "Feeds" beside the program.
const char* const kDirectoryFiles[] = {"moreover.rdf", "myrss.rdf"};

} // namespace

// Used by the group exports: null unless the selection is a group still in the tree, so with no
// group selected those commands do nothing.
CColumnGroup* CFrameExchange::SelectedGroup() const {
    CTreeEntry* selected = m_host.SelectedEntry();
    // IsEntryInTree is checked before GetType, so an entry that has left the tree is not asked its
    // type.
    if (!selected || !m_host.IsEntryInTree(selected) || selected->GetType() != ENTRY_GROUP)
        return nullptr;
    return static_cast<CColumnGroup*>(selected);
}

// Reads a feed list file and offers its feeds. Returns kFeedListUnreadable when the file does not
// read, else what AddImportedFeeds gives, which is 0 when the user cancels the pick.
int CFrameExchange::ImportFeedListFile(const std::string& path, bool pick) {
    CImportList list(kImportedFeeds);
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    if (!CFeedListDocument::ReadFile(path, list))
        return kFeedListUnreadable;
    return AddImportedFeeds(list, pick);
}

// Downloads the list at the address into a cache file in the Feeds folder beside the program, then
// imports that file. Returns 0 on Cancel, -1 on a failed or unfinished download, else what
// ImportFeedListFile returns, so kFeedListUnreadable can come back from here too.
int CFrameExchange::ImportFeedListFromAddress(const std::string& address, bool pick) {
    // The folder is made if absent; the CreateDirectoryA result is not looked at, so a folder that
    // already exists does not stop the download.
    const std::string folder = GetModuleFolder() + "Feeds";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    // The cache file name is derived from the address by OpmlCacheName.
    const std::string cache = folder + "\\" + CExchangeFileNames::OpmlCacheName(address);
    // On a worker, so a slow or endless answer never holds the window; Cancel ends it.
    CDownloadProgressDialog download(address, cache);
    const INT_PTR ended = download.Run(m_host.FrameWindow());
    // Cancel counts as nothing added rather than as an error, so the caller shows no box.
    if (ended == CDownloadProgressDialog::kCancelled)
        return 0;
    if (ended != CDownloadProgressDialog::kEnded || download.HasError())
        return -1;
    return ImportFeedListFile(cache, pick);
}

// OPML only, with no pick: every feed of the list goes to ImportFeedList. The added count goes to
// taken when it is given, and known is filled by ImportFeedList.
bool CFrameExchange::LoadFeedsFromOpmlFile(const std::string& path, std::size_t* taken,
                                           std::size_t* known) {
    CImportList list(kImportedFeeds);
    if (!CFeedListDocument::ReadFile(path, list, CFeedListDocument::KindOpmlOnly))
        return false;
    const std::size_t added = m_tree.ImportFeedList(list, known);
    if (taken)
        *taken = added;
    // The tree is refilled after any readable list, even one that added nothing.
    m_host.BroadcastHint(HINT_REFILL_TREE, nullptr);
    return true;
}

// A null group exports the whole tree; otherwise only the columns the group collects go out
// through ExportGroupOpml.
bool CFrameExchange::ExportOpmlFile(const std::string& path, CColumnGroup* group) const {
    if (!group)
        return m_tree.ExportOpml(path);
    std::vector<CTreeEntry*> columns;
    group->CollectColumns(columns);
    return m_tree.ExportGroupOpml(path, columns);
}

// The same choice for the XML column set: the group alone, or the tree from its root.
bool CFrameExchange::ExportSetFile(const std::string& path, CColumnGroup* group) const {
    return group ? CColumnSetWriter::WriteGroupSet(path, *group)
                 : CColumnSetWriter::WriteSet(path, m_tree.GetRoot());
}

// The refill is posted, not broadcast here, so it runs after the command that asked for the import
// has returned.
bool CFrameExchange::ImportSetFile(const std::string& path) {
    if (!m_tree.ImportXmlFile(path))
        return false;
    ::PostMessageA(m_host.FrameWindow(), UWM_ENTRYCHANGED, HINT_REFILL_TREE, 0);
    return true;
}

// told is cleared first, so it is true only when LoadXmlFile set it because the file already had
// its own message box.
CTreeEntry* CFrameExchange::OpenColumnFile(const std::string& path, bool* told) {
    if (told)
        *told = false;
    if (path.empty())
        return nullptr;
    // The shown column, by id: a replacement takes its id and place.
    const CTreeEntry* shown = m_host.SelectedEntry();
    // -1 marks that no column in the tree was shown.
    const std::int32_t shownId = shown && m_host.IsEntryInTree(shown) ? shown->GetId() : -1;
    // A column it replaces is freed inside (every holder lets it go); the new one is announced
    // either way, in its own place.
    CTreeEntry* entry = m_tree.LoadXmlFile(path, told);
    // ShowAfterRelease runs whether or not the load gave a column.
    m_host.ShowAfterRelease();
    if (entry)
        m_host.BroadcastHint(HINT_ENTRY_ADDED_UPDATE, entry);
    // The user was looking at the column the file replaced: the new one is shown in its stead,
    // so the panes and the commands of the selection go on with it.
    if (entry && shownId != -1 && entry->GetId() == shownId && m_host.SelectedEntry() != entry)
        m_host.ShowInPlaceOfSelected(entry);
    return entry;
}

bool CFrameExchange::SaveColumnFileTo(const CTreeEntry& entry, const std::string& path) const {
    return CColumnSetWriter::WriteColumnFile(path, entry);
}

// Loads each chosen catalogue file from the "base" folder beside the program, then the user's OPML
// list if one was named, then posts a single tree refill for all of it.
void CFrameExchange::FirstRunImportFiles(const std::vector<std::string>& catalogues,
                                         const std::string& feedList) {
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    const std::string base = GetModuleFolder() + "base\\";
    for (const std::string& name : catalogues) {
        // Only names of the catalogue folder itself.
        if (name.find_first_of("\\/:") != std::string::npos || name.find("..") != std::string::npos)
            continue;
        // The result is not checked: a catalogue that fails adds nothing, and the rest still load.
        m_tree.ImportXmlFile(base + name);
    }
    if (!feedList.empty()) {
        CImportList list(kImportedFeeds);
        // The user named this list: one that cannot be read is told.
        if (CFeedListDocument::ReadFile(feedList, list, CFeedListDocument::KindOpmlOnly))
            m_tree.ImportFeedList(list);
        else
            ReportUnreadableList(feedList);
    }
    ::PostMessageA(m_host.FrameWindow(), UWM_ENTRYCHANGED, HINT_REFILL_TREE, 0);
}

// The unreadable-list message with the path filled in by FillNameMark, under the error caption.
void CFrameExchange::ReportUnreadableList(const std::string& path) {
    AppMessageBox(m_host.FrameWindow(), FillNameMark(LoadUiString(IDS_FEED_LIST_UNREADABLE), path),
                  LoadUiString(IDS_ERROR_CAPTION), MB_OK | MB_ICONEXCLAMATION);
}

// Opens an OPML file and offers its feeds for picking. Only an unreadable file gets a box here; a
// pick that adds nothing has already had its summary from AddFeedCandidates.
LRESULT CFrameExchange::OnOpmlLoadFile(WORD, WORD, HWND, bool&) {
    const std::string path = PickFile(m_host.FrameWindow(), true, kOpmlFilter, "opml");
    if (!path.empty() && ImportFeedListFile(path, true) == kFeedListUnreadable)
        ReportUnreadableList(path);
    return 0;
}

// Cancel or an empty address does nothing.
LRESULT CFrameExchange::OnOpmlLoadUrl(WORD, WORD, HWND, bool&) {
    CEnterUrlDialog dialog;
    if (dialog.DoModal(m_host.FrameWindow()) != IDOK || dialog.m_url.empty())
        return 0;
    const int added = ImportFeedListFromAddress(dialog.m_url, true);
    // kFeedListUnreadable is compared first, so whatever its value, an unreadable list gets its
    // own box rather than the download error.
    if (added == kFeedListUnreadable)
        ReportUnreadableList(dialog.m_url);
    else if (added < 0)
        AppMessageBox(m_host.FrameWindow(), LoadUiString(IDS_DOWNLOAD_ERROR) + dialog.m_url,
                      LoadUiString(IDS_ERROR_CAPTION), MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

// Unlike OnOpmlLoadFile there is no pick dialog: the whole OPML goes into the tree and one box
// sums up the counts taken and known.
LRESULT CFrameExchange::OnOpmlLoadIntoTree(WORD, WORD, HWND, bool&) {
    const std::string path = PickFile(m_host.FrameWindow(), true, kOpmlFilter, "opml");
    if (path.empty())
        return 0;
    std::size_t taken = 0, known = 0;
    if (!LoadFeedsFromOpmlFile(path, &taken, &known)) {
        ReportUnreadableList(path);
        return 0;
    }
    // Feeds already in the tree are left out, and said so.
    AppMessageBox(
        m_host.FrameWindow(),
        FieldRangeMessage(LoadUiString(known ? IDS_FEEDS_MERGED_KNOWN : IDS_FEEDS_IMPORTED),
                          std::string(), static_cast<int>(taken), static_cast<int>(known)),
        LoadUiString(IDS_IMPORT_CAPTION), MB_OK | MB_ICONINFORMATION);
    return 0;
}

LRESULT CFrameExchange::OnOpmlSave(WORD, WORD, HWND, bool&) {
    // Saves the whole tree as OPML, suggesting the name "myfeeds".
    const std::string path = PickFile(m_host.FrameWindow(), false, kOpmlFilter, "opml", "myfeeds");
    if (!path.empty())
        ExportOpmlFile(path, nullptr);
    return 0;
}

// Needs a selected group; the suggested name is the group's own title run through SafeName, with
// kColumnFallback passed as its fallback.
LRESULT CFrameExchange::OnExportGroupOpml(WORD, WORD, HWND, bool&) {
    CColumnGroup* group = SelectedGroup();
    if (!group)
        return 0;
    const std::string path = PickFile(
        m_host.FrameWindow(), false, kOpmlFilter, "opml",
        CExchangeFileNames::SafeName(group->GetOwnTitle(), CExchangeFileNames::kColumnFallback));
    if (!path.empty())
        ExportOpmlFile(path, group);
    return 0;
}

LRESULT CFrameExchange::OnExportSet(WORD, WORD, HWND, bool&) {
    // The whole tree as an XML column set, with "gpcolumns" as the suggested name.
    const std::string path = PickFile(m_host.FrameWindow(), false, kSetFilter, "xml", "gpcolumns");
    if (!path.empty())
        ExportSetFile(path, nullptr);
    return 0;
}

// As OnExportGroupOpml, but writes the group's XML column set.
LRESULT CFrameExchange::OnExportGroupSet(WORD, WORD, HWND, bool&) {
    CColumnGroup* group = SelectedGroup();
    if (!group)
        return 0;
    const std::string path = PickFile(
        m_host.FrameWindow(), false, kSetFilter, "xml",
        CExchangeFileNames::SafeName(group->GetOwnTitle(), CExchangeFileNames::kColumnFallback));
    if (!path.empty())
        ExportSetFile(path, group);
    return 0;
}

LRESULT CFrameExchange::OnImportSet(WORD, WORD, HWND, bool&) {
    const std::string path = PickFile(m_host.FrameWindow(), true, kSetFilter, "xml");
    // A set that fails to import is told with the same unreadable-list box.
    if (!path.empty() && !ImportSetFile(path))
        ReportUnreadableList(path);
    return 0;
}

LRESULT CFrameExchange::OnOpenColumnFile(WORD, WORD, HWND, bool&) {
    // The dialog starts in the Columns folder beside the program.
    const std::string path = PickFile(m_host.FrameWindow(), true, kColumnFilter, "clm", "",
                                      GetModuleFolder() + "Columns");
    if (!path.empty())
        OpenPickedColumnFile(path);
    return 0;
}

// Opens a column file at a known path and returns the new column, or null when the file gave none.
CTreeEntry* CFrameExchange::OpenPickedColumnFile(const std::string& path) {
    // A file that does not parse has had its box; one that cannot be read at all gets this.
    bool told = false;
    CTreeEntry* entry = OpenColumnFile(path, &told);
    if (!entry && !told)
        ReportUnreadableList(path);
    return entry;
}

LRESULT CFrameExchange::OnSaveColumnFile(WORD, WORD, HWND, bool&) {
    CTreeEntry* selected = m_host.SelectedEntry();
    // Groups and memory folders are not saved as column files, and only a column still in the tree
    // is saved.
    if (!selected || !m_host.IsEntryInTree(selected) || selected->GetType() == ENTRY_GROUP ||
        selected->GetType() == ENTRY_MEMORY_FOLDER)
        return 0;
    // A column CanWriteColumnFile refuses gets the script-column message, and no file dialog
    // opens.
    if (!CColumnSetWriter::CanWriteColumnFile(*selected)) {
        AppMessageBox(m_host.FrameWindow(), LoadUiString(IDS_SCRIPT_COLUMN_NOT_SAVED),
                      LoadUiString(IDS_ERROR_CAPTION), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // The suggested file name comes from the column's title through ColumnFileName.
    const std::string path = PickFile(m_host.FrameWindow(), false, kColumnFilter, "clm",
                                      CExchangeFileNames::ColumnFileName(selected->GetTitle()));
    if (!path.empty() && !SaveColumnFileTo(*selected, path))
        AppMessageBox(m_host.FrameWindow(),
                      FillNameMark(LoadUiString(IDS_COLUMN_FILE_NOT_WRITTEN), path),
                      LoadUiString(IDS_ERROR_CAPTION), MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

// Flattens the list into entry pointers and hands them on; the entries stay owned by the list,
// which lives until the call returns.
int CFrameExchange::AddImportedFeeds(const CImportList& list, bool pick) {
    std::vector<const CFeedDirectoryEntry*> candidates;
    list.CollectEntries(candidates);
    return AddFeedCandidates(candidates, pick);
}

// candidates is taken by value so that a pick can replace it. With pick, an empty list reports 0
// added and 0 refused and returns; otherwise the entries are copied into a list for the dialog,
// and afterwards candidates points into chosen, which lives until the function returns. Without
// pick, every candidate goes to the tree.
int CFrameExchange::AddFeedCandidates(std::vector<const CFeedDirectoryEntry*> candidates,
                                      bool pick) {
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
        // Every list is offered whole with an empty filter: a filter text kept from another
        // list would stand over rows it does not filter.
        CImportFeedsDialog dialog(shown);
        // Any result other than 1 counts as Cancel: 0 is returned and no summary is shown.
        if (dialog.DoModal(m_host.FrameWindow()) != 1)
            return 0;
        chosen = dialog.TakeChosen();
        candidates.clear();
        for (const auto& c : chosen)
            candidates.push_back(c.get());
    }
    // A feed already in the tree is refused, the others go on. Picked ones are summed up in
    // the one box that follows, not told one box at a time before it.
    const int added = m_tree.AddImportedRssColumns(candidates, !pick);
    // Example: 5 picked with 3 added gives refused 2, and the box reports 3 and 2.
    const int refused = static_cast<int>(candidates.size()) - added;
    // The tree is refilled only when something was added.
    if (added > 0)
        m_host.BroadcastHint(HINT_REFILL_TREE, nullptr);
    if (pick)
        ReportFeedsAdded(added, refused);
    return added;
}

void CFrameExchange::ReportFeedsAdded(int added, int refused) {
    AppMessageBox(
        m_host.FrameWindow(),
        FieldRangeMessage(LoadUiString(IDS_FEEDS_ADDED_REFUSED), std::string(), added, refused),
        LoadUiString(IDS_IMPORT_CAPTION), MB_OK | MB_ICONINFORMATION);
}

void CFrameExchange::SetDirectoryAddress(int which, const std::string& address) {
    // An index outside the directory table is ignored.
    if (which >= 0 && which < kDirectoryCount)
        m_directoryAddress[which] = address;
}

// Index 0 or 1 selects the address set by SetDirectoryAddress and the cache file of the same index
// in kDirectoryFiles. Returns -1 after the download error box, 0 on Cancel, on a list that does
// not read or on a bad index, else the count added through the pick.
int CFrameExchange::ImportDirectory(int which) {
    if (which < 0 || which >= kDirectoryCount)
        return 0;
    const std::string folder = GetModuleFolder() + "Feeds";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    const std::string cache = folder + "\\" + kDirectoryFiles[which];
    const std::string& address = m_directoryAddress[which];
    CDownloadProgressDialog download(address, cache);
    const INT_PTR ended = download.Run(m_host.FrameWindow());
    if (ended == CDownloadProgressDialog::kCancelled)
        return 0;
    if (ended != CDownloadProgressDialog::kEnded || download.HasError()) {
        AppMessageBox(m_host.FrameWindow(), LoadUiString(IDS_DOWNLOAD_ERROR) + address,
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

// Runs only when the root has no children and ColumnsSaveHeld is false for the data folder; the
// groups chosen in the catalogue dialog give the files, and its OPML path gives the user's list.
void CFrameExchange::FirstRunImport() {
    // A tree file that could not be read is no first run: its tree is still on disk.
    if (!m_tree.GetRoot().GetChildren().empty() || ColumnsSaveHeld(m_host.GetDataFolderPath()))
        return;
    CFeedCatalogDialog dialog(FeedCatalogPath(GetModuleFolder()));
    // Any result other than 1 leaves the tree as it is.
    if (dialog.DoModal(m_host.FrameWindow()) != 1)
        return;
    std::vector<std::string> files;
    for (const CFeedCatalogGroup& group : dialog.GetChosenGroups())
        files.push_back(group.file);
    FirstRunImportFiles(files, dialog.m_opmlPath);
}

// Each search gets a new runner. One still running when the dialog closes is kept in
// m_feedSearches so it is not destroyed while it runs, and its results are not imported.
void CFrameExchange::ImportSearchResults() {
    // Searches that were cancelled end by themselves; the ones that have are let go.
    m_feedSearches.erase(std::remove_if(m_feedSearches.begin(), m_feedSearches.end(),
                                        [](const std::unique_ptr<CFeedSearchRunner>& search) {
                                            return !search->IsRunning();
                                        }),
                         m_feedSearches.end());
    auto search = std::make_unique<CFeedSearchRunner>();
    // An empty endpoint leaves the runner with the endpoint it starts with.
    if (!m_feedSearchEndpoint.empty())
        search->Job().SetEndpoint(m_feedSearchEndpoint);
    CFeedSearchDialog dialog(*search);
    const INT_PTR ended = dialog.DoModal(m_host.FrameWindow());
    if (search->IsRunning()) {
        m_feedSearches.push_back(std::move(search));
        return;
    }
    // Only a dialog that ends with kFound imports; the results stay owned by search until
    // AddFeedCandidates returns.
    if (ended != CFeedSearchDialog::kFound)
        return;
    std::vector<const CFeedDirectoryEntry*> candidates;
    for (const auto& entry : search->GetResults())
        candidates.push_back(entry.get());
    AddFeedCandidates(candidates, true);
}

LRESULT CFrameExchange::OnImportSearchResults(WORD, WORD, HWND, bool&) {
    ImportSearchResults();
    return 0;
}

LRESULT CFrameExchange::OnImportDirectory(WORD, WORD id, HWND, bool&) {
    // ID_IMPORT_MYRSS takes directory 1, whose cache file is "myrss.rdf"; any other id routed here
    // takes directory 0.
    ImportDirectory(id == ID_IMPORT_MYRSS ? 1 : 0);
    return 0;
}
