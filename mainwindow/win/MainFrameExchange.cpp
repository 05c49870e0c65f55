// Feed lists in and out of the tree: OPML files, the program's own sets, single-column files,
// and the first-run catalogue. Each command picks its file and calls the operation that does
// the work on a path, which the tests and the shell's open command call directly.
#include "columns/ColumnSetWriter.h"
#include "columns/ColumnTree.h"
#include "columns/ExchangeFileNames.h"
#include "columns/FeedListDocument.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/FieldValues.h"
#include "dialogs/win/EnterUrlDialog.h"
#include "mainwindow/win/DownloadProgressDialog.h"
#include "foundation/Environment.h"
#include "framework/win/FileDialog.h"
#include "mainwindow/win/MainFrame.h"
#include "resources/StringIds.h"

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
    // Any result but IDOK, Cancel included, gives an empty path, and every caller here takes an
    // empty path to mean "do nothing".
    return dialog.DoModal(owner) == IDOK ? dialog.GetPathName() : std::string();
}

} // namespace

// The selected entry as a group, or null when nothing is selected, when it is no longer in the
// tree, or when it is not a group. IsEntryInTree is tested before GetType, so a selection that has
// left the tree is never asked its type.
CColumnGroup* CMainFrame::SelectedGroup() const {
    if (!m_selected || !IsEntryInTree(m_selected) || m_selected->GetType() != ENTRY_GROUP)
        return nullptr;
    return static_cast<CColumnGroup*>(m_selected);
}

// Returns kFeedListUnreadable when the file cannot be read; otherwise it returns whatever
// AddImportedFeeds gives for the list, with pick passed through to it.
int CMainFrame::ImportFeedListFile(const std::string& path, bool pick) {
    CImportList list(kImportedFeeds);
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    if (!CFeedListDocument::ReadFile(path, list))
        return kFeedListUnreadable;
    return AddImportedFeeds(list, pick);
}

// Downloads the list into a cache file in the program folder's Feeds folder, then imports that
// file. Returns 0 on Cancel, -1 for a download that failed or ended some other way, and otherwise
// ImportFeedListFile's result, so kFeedListUnreadable can also come back.
int CMainFrame::ImportFeedListFromAddress(const std::string& address, bool pick) {
    const std::string folder = GetModuleFolder() + "Feeds";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    // The cache file's name is derived from the address alone, through OpmlCacheName.
    const std::string cache = folder + "\\" + CExchangeFileNames::OpmlCacheName(address);
    // On a worker, so a slow or endless answer never holds the window; Cancel ends it.
    CDownloadProgressDialog download(address, cache);
    const INT_PTR ended = download.Run(m_hWnd);
    if (ended == CDownloadProgressDialog::kCancelled)
        return 0;
    // Only an ending of kEnded with no error reported goes on to the import. Any other ending
    // gives -1.
    if (ended != CDownloadProgressDialog::kEnded || download.HasError())
        return -1;
    return ImportFeedListFile(cache, pick);
}

// Unlike ImportFeedListFile, this read accepts OPML only. Both taken and known are optional: known
// goes straight to the tree, and taken receives the count ImportFeedList returns. An unreadable
// file returns false with the tree untouched and no hint sent.
bool CMainFrame::LoadFeedsFromOpmlFile(const std::string& path, std::size_t* taken,
                                       std::size_t* known) {
    CImportList list(kImportedFeeds);
    if (!CFeedListDocument::ReadFile(path, list, CFeedListDocument::KindOpmlOnly))
        return false;
    const std::size_t added = m_tree->ImportFeedList(list, known);
    if (taken)
        *taken = added;
    // The refill goes out through BroadcastHint here. ImportSetFile and FirstRunImportFiles post
    // UWM_ENTRYCHANGED with the same hint instead.
    BroadcastHint(HINT_REFILL_TREE, nullptr);
    return true;
}

// A null group exports the whole tree. Otherwise only the columns CollectColumns gathers below the
// group are passed to ExportGroupOpml.
bool CMainFrame::ExportOpmlFile(const std::string& path, CColumnGroup* group) const {
    if (!group)
        return m_tree->ExportOpml(path);
    std::vector<CTreeEntry*> columns;
    group->CollectColumns(columns);
    return m_tree->ExportGroupOpml(path, columns);
}

// Follows the same null rule: either the whole set from the tree's root, or only the given group.
bool CMainFrame::ExportSetFile(const std::string& path, CColumnGroup* group) const {
    return group ? CColumnSetWriter::WriteGroupSet(path, *group)
                 : CColumnSetWriter::WriteSet(path, m_tree->GetRoot());
}

// On failure nothing is posted. On success the refill is queued with PostMessage and runs after
// this method has returned.
bool CMainFrame::ImportSetFile(const std::string& path) {
    if (!m_tree->ImportXmlFile(path))
        return false;
    PostMessage(UWM_ENTRYCHANGED, HINT_REFILL_TREE, 0);
    return true;
}

// An empty path returns null without touching the tree. Otherwise the result is the loaded entry,
// or null when LoadXmlFile fails. ShowAfterRelease runs in both cases, but only a loaded entry is
// announced.
CTreeEntry* CMainFrame::OpenColumnFile(const std::string& path) {
    if (path.empty())
        return nullptr;
    // A column it replaces is freed inside (every holder lets it go); the new one is announced
    // either way, in its own place.
    CTreeEntry* entry = m_tree->LoadXmlFile(path);
    ShowAfterRelease();
    if (entry)
        BroadcastHint(HINT_ENTRY_ADDED_UPDATE, entry);
    return entry;
}

// OnSaveColumnFile tests CanWriteColumnFile on the entry before it calls this.
bool CMainFrame::SaveColumnFileTo(const CTreeEntry& entry, const std::string& path) const {
    return CColumnSetWriter::WriteColumnFile(path, entry);
}

// Imports each catalogue from the program's base folder, then the user's feed list, and then
// queues a single refill for all of them. A catalogue that fails is passed over silently; only the
// feed list's failure is reported.
void CMainFrame::FirstRunImportFiles(const std::vector<std::string>& catalogues,
                                     const std::string& feedList) {
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    const std::string base = GetModuleFolder() + "base\\";
    for (const std::string& name : catalogues) {
        // Only names of the catalogue folder itself.
        if (name.find_first_of("\\/:") != std::string::npos || name.find("..") != std::string::npos)
            continue;
        m_tree->ImportXmlFile(base + name);
    }
    if (!feedList.empty()) {
        CImportList list(kImportedFeeds);
        // The user named this list: one that cannot be read is told.
        if (CFeedListDocument::ReadFile(feedList, list, CFeedListDocument::KindOpmlOnly))
            m_tree->ImportFeedList(list);
        else
            ReportUnreadableList(feedList);
    }
    PostMessage(UWM_ENTRYCHANGED, HINT_REFILL_TREE, 0);
}

void CMainFrame::ReportUnreadableList(const std::string& path) {
    // FillNameMark places the path into the language string's name mark, so the message names the
    // file or address that failed.
    AppMessageBox(m_hWnd, FillNameMark(LoadUiString(IDS_FEED_LIST_UNREADABLE), path),
                  LoadUiString(IDS_ERROR_CAPTION), MB_OK | MB_ICONEXCLAMATION);
}

LRESULT CMainFrame::OnOpmlLoadFile(WORD, WORD, HWND, bool&) {
    const std::string path = PickFile(m_hWnd, true, kOpmlFilter, "opml");
    // Only the unreadable case gets a message. Any other result of ImportFeedListFile shows
    // nothing here.
    if (!path.empty() && ImportFeedListFile(path, true) == kFeedListUnreadable)
        ReportUnreadableList(path);
    return 0;
}

LRESULT CMainFrame::OnOpmlLoadUrl(WORD, WORD, HWND, bool&) {
    CEnterUrlDialog dialog;
    // An empty address is treated the same as Cancel.
    if (dialog.DoModal(m_hWnd) != IDOK || dialog.m_url.empty())
        return 0;
    const int added = ImportFeedListFromAddress(dialog.m_url, true);
    // kFeedListUnreadable is tested first, so the unreadable message wins over the generic one.
    // Any other negative result, such as -1 from a failed download, shows the download error with
    // the address appended. A result of 0 (Cancel) or a positive result shows nothing.
    if (added == kFeedListUnreadable)
        ReportUnreadableList(dialog.m_url);
    else if (added < 0)
        AppMessageBox(m_hWnd, LoadUiString(IDS_DOWNLOAD_ERROR) + dialog.m_url,
                      LoadUiString(IDS_ERROR_CAPTION), MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

LRESULT CMainFrame::OnOpmlLoadIntoTree(WORD, WORD, HWND, bool&) {
    const std::string path = PickFile(m_hWnd, true, kOpmlFilter, "opml");
    if (path.empty())
        return 0;
    std::size_t taken = 0, known = 0;
    if (!LoadFeedsFromOpmlFile(path, &taken, &known)) {
        ReportUnreadableList(path);
        return 0;
    }
    // Feeds already in the tree are left out, and said so.
    AppMessageBox(m_hWnd,
                  FieldRangeMessage(LoadUiString(known ? IDS_FEEDS_MERGED_KNOWN : IDS_FEEDS_IMPORTED),
                                    std::string(), static_cast<int>(taken),
                                    static_cast<int>(known)),
                  LoadUiString(IDS_IMPORT_CAPTION), MB_OK | MB_ICONINFORMATION);
    return 0;
}

LRESULT CMainFrame::OnOpmlSave(WORD, WORD, HWND, bool&) {
    const std::string path = PickFile(m_hWnd, false, kOpmlFilter, "opml", "myfeeds");
    if (!path.empty())
        ExportOpmlFile(path, nullptr);
    return 0;
}

LRESULT CMainFrame::OnExportGroupOpml(WORD, WORD, HWND, bool&) {
    CColumnGroup* group = SelectedGroup();
    if (!group)
        return 0;
    // The suggested file name is the group's own title passed through SafeName, with
    // kColumnFallback used when SafeName needs a fallback.
    const std::string path = PickFile(
        m_hWnd, false, kOpmlFilter, "opml",
        CExchangeFileNames::SafeName(group->GetOwnTitle(), CExchangeFileNames::kColumnFallback));
    if (!path.empty())
        ExportOpmlFile(path, group);
    return 0;
}

LRESULT CMainFrame::OnExportSet(WORD, WORD, HWND, bool&) {
    // With a null group, the whole tree is written as one set.
    const std::string path = PickFile(m_hWnd, false, kSetFilter, "xml", "gpcolumns");
    if (!path.empty())
        ExportSetFile(path, nullptr);
    return 0;
}

LRESULT CMainFrame::OnExportGroupSet(WORD, WORD, HWND, bool&) {
    CColumnGroup* group = SelectedGroup();
    if (!group)
        return 0;
    const std::string path = PickFile(
        m_hWnd, false, kSetFilter, "xml",
        CExchangeFileNames::SafeName(group->GetOwnTitle(), CExchangeFileNames::kColumnFallback));
    if (!path.empty())
        ExportSetFile(path, group);
    return 0;
}

LRESULT CMainFrame::OnImportSet(WORD, WORD, HWND, bool&) {
    const std::string path = PickFile(m_hWnd, true, kSetFilter, "xml");
    // A set that fails to import gets the same message as an unreadable feed list.
    if (!path.empty() && !ImportSetFile(path))
        ReportUnreadableList(path);
    return 0;
}

LRESULT CMainFrame::OnOpenColumnFile(WORD, WORD, HWND, bool&) {
    const std::string path =
        PickFile(m_hWnd, true, kColumnFilter, "clm", "", GetModuleFolder() + "Columns");
    if (!path.empty() && !OpenColumnFile(path))
        ReportUnreadableList(path);
    return 0;
}

LRESULT CMainFrame::OnSaveColumnFile(WORD, WORD, HWND, bool&) {
    // Groups and memory folders have no column file, so the command does nothing for them, for an
    // empty selection, or for an entry outside the tree.
    if (!m_selected || !IsEntryInTree(m_selected) || m_selected->GetType() == ENTRY_GROUP ||
        m_selected->GetType() == ENTRY_MEMORY_FOLDER)
        return 0;
    // Kinds that CanWriteColumnFile refuses are reported before any file dialog opens.
    if (!CColumnSetWriter::CanWriteColumnFile(*m_selected)) {
        AppMessageBox(m_hWnd, LoadUiString(IDS_SCRIPT_COLUMN_NOT_SAVED),
                      LoadUiString(IDS_ERROR_CAPTION), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    const std::string path = PickFile(m_hWnd, false, kColumnFilter, "clm",
                                      CExchangeFileNames::ColumnFileName(m_selected->GetTitle()));
    // A write that fails is reported with the path filled into the message.
    if (!path.empty() && !SaveColumnFileTo(*m_selected, path))
        AppMessageBox(m_hWnd, FillNameMark(LoadUiString(IDS_COLUMN_FILE_NOT_WRITTEN), path),
                      LoadUiString(IDS_ERROR_CAPTION), MB_OK | MB_ICONEXCLAMATION);
    return 0;
}
