#pragma once
// Feed lists in and out of the tree: OPML files, the program's own sets, single-column files,
// the first-run catalogue, and the imports that go through picking (a feed list's or a feed
// directory's candidates shown in "Import RSS Feeds", the directory search's results). Each
// command picks its file and calls the operation that does the work on a path, which the tests
// and the shell's open command call directly. It owns the directories' addresses, the import
// dialog's filter text and the directory searches still running.
#include "dialogs/win/FeedSearchRunner.h"
#include "framework/win/MessageMap.h"
#include "resources/CommandIds.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CColumnGroup;
class CColumnTree;
class CFeedDirectoryEntry;
class CImportList;
class CTreeEntry;

class CFrameExchange : public CMessageMap {
public:
    class Host {
    public:
        virtual HWND FrameWindow() const = 0;
        // Where the tree files live: a tree file held back from saving is no first run.
        virtual const std::string& GetDataFolderPath() const = 0;
        virtual void BroadcastHint(int code, CTreeEntry* entry) = 0;
        // After entries were freed: the views show the current one again.
        virtual void ShowAfterRelease() = 0;
        // The selected entry (valid for the call only), and whether a pointer names an entry
        // of the tree (compared, never dereferenced).
        virtual CTreeEntry* SelectedEntry() const = 0;
        virtual bool IsEntryInTree(const CTreeEntry* entry) const = 0;
        // The entry took the place of the one shown (a column file replaced it): it is shown
        // and selected in its stead.
        virtual void ShowInPlaceOfSelected(CTreeEntry* entry) = 0;

    protected:
        ~Host() = default;
    };

    CFrameExchange(Host& host, CColumnTree& tree) : m_host(host), m_tree(tree) {}
    CFrameExchange(const CFrameExchange&) = delete;
    CFrameExchange& operator=(const CFrameExchange&) = delete;

    // A feed list's candidates (those picked in "Import RSS Feeds" when `pick`) become RSS
    // columns (duplicates refused one by one): the number added, kFeedListUnreadable when the
    // file is no list the readers take.
    static constexpr int kFeedListUnreadable = -2;
    // "This file could not be read as a list of feeds" with the path.
    void ReportUnreadableList(const std::string& path);
    int ImportFeedListFile(const std::string& path, bool pick = false);
    // The list downloaded into "Feeds" beside the program (named from the address), with the
    // progress dialog, and imported as above; -1 when the download failed, 0 on Cancel.
    int ImportFeedListFromAddress(const std::string& address, bool pick = false);
    // The OPML list merged whole as the group "Imported Feeds" with its folders; `taken`
    // gets the number of feeds it held.
    bool LoadFeedsFromOpmlFile(const std::string& path, std::size_t* taken = nullptr,
                               std::size_t* known = nullptr);
    // The whole tree, or (group given) the group's RSS columns as a flat list.
    bool ExportOpmlFile(const std::string& path, CColumnGroup* group) const;
    bool ExportSetFile(const std::string& path, CColumnGroup* group) const;
    bool ImportSetFile(const std::string& path);
    // A column file added to the tree and queued; null when nothing was added.
    // `told` (when given) says whether a box already said why nothing was opened.
    CTreeEntry* OpenColumnFile(const std::string& path, bool* told = nullptr);
    // The same for a file the user picked ("Open"): a file that cannot be opened is told.
    CTreeEntry* OpenPickedColumnFile(const std::string& path);
    bool SaveColumnFileTo(const CTreeEntry& entry, const std::string& path) const;
    // The chosen catalogue sets of the "base" folder beside the program, then a feed list.
    void FirstRunImportFiles(const std::vector<std::string>& catalogues,
                             const std::string& feedList);

    // The candidates (those picked in "Import RSS Feeds" when `pick`) added as RSS columns,
    // the number added; a feed directory (0 the first service, 1 the second) downloaded with
    // the progress dialog and picked from (-1 when the download failed); the first-run offer
    // of the catalogue sets and a feed list to an empty tree.
    static constexpr int kDirectoryCount = 2;
    int AddImportedFeeds(const CImportList& list, bool pick);
    int AddFeedCandidates(std::vector<const CFeedDirectoryEntry*> candidates, bool pick);
    // After a picked import: how many feeds were added and how many were refused.
    void ReportFeedsAdded(int added, int refused);
    // The directory search's address (tests point it at their own server).
    void SetFeedSearchEndpoint(const std::string& url) { m_feedSearchEndpoint = url; }
    int ImportDirectory(int which);
    void SetDirectoryAddress(int which, const std::string& address);
    void FirstRunImport();
    // The feed-directory search, then "Import RSS Feeds".
    void ImportSearchResults();

    BEGIN_MSG_MAP(CFrameExchange)
    COMMAND_ID_HANDLER(ID_OPML_LOAD_FILE, OnOpmlLoadFile)
    COMMAND_ID_HANDLER(ID_OPML_LOAD_URL, OnOpmlLoadUrl)
    COMMAND_ID_HANDLER(ID_OPML_LOAD_INTO_TREE, OnOpmlLoadIntoTree)
    COMMAND_ID_HANDLER(ID_OPML_SAVE, OnOpmlSave)
    COMMAND_ID_HANDLER(ID_EXPORT_GROUP_OPML, OnExportGroupOpml)
    COMMAND_ID_HANDLER(ID_EXPORT_FEEDS, OnExportSet)
    COMMAND_ID_HANDLER(ID_EXPORT_GROUP, OnExportGroupSet)
    COMMAND_ID_HANDLER(ID_IMPORT_FEEDS, OnImportSet)
    COMMAND_ID_HANDLER(ID_OPEN_COLUMN_FILE, OnOpenColumnFile)
    COMMAND_ID_HANDLER(ID_FILE_OPEN, OnOpenColumnFile)
    COMMAND_ID_HANDLER(ID_SAVE_FEED, OnSaveColumnFile)
    COMMAND_ID_HANDLER(ID_SAVE_RSS_FEED, OnSaveColumnFile)
    COMMAND_ID_HANDLER(ID_SEARCH_FEED_DIRECTORY, OnImportSearchResults)
    COMMAND_ID_HANDLER(ID_IMPORT_MOREOVER, OnImportDirectory)
    COMMAND_ID_HANDLER(ID_IMPORT_MYRSS, OnImportDirectory)
    END_MSG_MAP()

private:
    // The selected entry when it is a group of the tree, else null.
    CColumnGroup* SelectedGroup() const;
    LRESULT OnOpmlLoadFile(WORD, WORD, HWND, bool&);
    LRESULT OnOpmlLoadUrl(WORD, WORD, HWND, bool&);
    LRESULT OnOpmlLoadIntoTree(WORD, WORD, HWND, bool&);
    LRESULT OnOpmlSave(WORD, WORD, HWND, bool&);
    LRESULT OnExportGroupOpml(WORD, WORD, HWND, bool&);
    LRESULT OnExportSet(WORD, WORD, HWND, bool&);
    LRESULT OnExportGroupSet(WORD, WORD, HWND, bool&);
    LRESULT OnImportSet(WORD, WORD, HWND, bool&);
    LRESULT OnOpenColumnFile(WORD, WORD, HWND, bool&);
    LRESULT OnSaveColumnFile(WORD, WORD, HWND, bool&);
    LRESULT OnImportSearchResults(WORD, WORD, HWND, bool&);
    LRESULT OnImportDirectory(WORD, WORD id, HWND, bool&);

    Host& m_host;
    CColumnTree& m_tree;
    // The feed directories' OCS documents (outside services; tests point them elsewhere).
    std::string m_directoryAddress[kDirectoryCount] = {"http://www.moreover.com/ocs/directory.rdf",
                                                       "http://www.myrss.com/ocs/directory.rdf"};
    // Directory searches cancelled while their request was out; each ends by itself.
    std::vector<std::unique_ptr<CFeedSearchRunner>> m_feedSearches;
    std::string m_feedSearchEndpoint;
};
