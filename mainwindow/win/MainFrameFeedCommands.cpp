// The frame's commands that create, edit, delete, update and stop feed-tree entries, the
// notification window's "select this entry" message and the unread navigation of the item list.
#include "mainwindow/win/MainFrame.h"

#include "columns/AggregateColumn.h"
#include "columns/Column.h"
#include "columns/ColumnGroup.h"
#include "columns/ColumnKinds.h"
#include "columns/EntryLifetime.h"
#include "columns/HeldEntries.h"
#include "columns/HeldEntry.h"
#include "columns/ColumnTree.h"
#include "columns/MemoryFolder.h"
#include "columns/PluginColumn.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/TextPredicate.h"
#include "columns/TreeDocumentUi.h"
#include "columns/WebColumn.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/win/ArchivingSheet.h"
#include "dialogs/win/FilterColumnPropertySheet.h"
#include "dialogs/win/HostPluginOptions.h"
#include "dialogs/win/MemoriesGroupNameDialog.h"
#include "dialogs/win/MemoriesNameDialog.h"
#include "dialogs/win/NameDialog.h"
#include "dialogs/win/NewLjUserFeedDialog.h"
#include "dialogs/win/NewRssFeedDialog.h"
#include "dialogs/win/NewWebFeedDialog.h"
#include "dialogs/win/NewYahooGroupFeedDialog.h"
#include "dialogs/win/PluginColumnPropertySheet.h"
#include "dialogs/win/RssColumnPropertySheet.h"
#include "dialogs/win/SearchSubscriptionDialog.h"
#include "dialogs/win/UpdateIntervalSheet.h"
#include "dialogs/win/WebColumnPropertySheet.h"
#include "dialogs/WebColumnEdits.h"
#include "mainwindow/FeedAddressTemplates.h"
#include "resources/StringIds.h"

#include <algorithm>
#include <memory>

namespace {

// Local string ids. Text turns to the built-in strings for any of these that the language file
// lacks.
enum : int {
    IDS_QUESTION = 145,
    IDS_RSS_ADDRESS_EXISTS = 407,
    IDS_NOTIFICATION = 408,
};

// The language file's text, else the program's own.
std::string Text(int id) {
    // An empty string from LoadUiString counts as missing, so an id the language file lacks gets
    // the built-in text.
    std::string text = LoadUiString(id);
    if (!text.empty())
        return text;
    return CTreeDocumentUi::BuiltInString(id);
}

// Only the first "%s" is replaced, and a format without one comes back unchanged. For example,
// "Feed %s exists" with the address "x" gives "Feed x exists".
std::string WithAddress(const std::string& format, const std::string& address) {
    std::string text = format;
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, address);
    return text;
}

// The hint that announces the entry's removal, by kind (-1: not a kind the feeds tree deletes).
int RemovalHint(const CTreeEntry& entry) {
    switch (entry.GetType()) {
    case ENTRY_GROUP:
        return HINT_REMOVING_GROUP;
    case ENTRY_WEB_COLUMN:
        return HINT_REMOVING_WEB_COLUMN;
    case ENTRY_RSS_COLUMN:
        return HINT_REMOVING_RSS_COLUMN;
    case ENTRY_MEMORY_FOLDER:
        return HINT_REMOVING_MEMORY_CHANNEL;
    case ENTRY_SCRIPT_COLUMN:
        return HINT_REMOVING_SCRIPT_COLUMN;
    case ENTRY_AGGREGATE_COLUMN:
        return HINT_REMOVING_FILTER;
    case ENTRY_PLUGIN_COLUMN:
        return HINT_REMOVING_PLUGIN_COLUMN;
    default:
        return -1;
    }
}

// A group counts as updating while any column below it is.
bool IsBusy(CTreeEntry* entry) {
    // The entry must not be null. An entry that is not a group answers with its own IsUpdating
    // alone.
    if (entry->IsUpdating())
        return true;
    if (auto* group = dynamic_cast<CColumnGroup*>(entry)) {
        std::vector<CTreeEntry*> below;
        group->CollectColumns(below);
        return std::any_of(below.begin(), below.end(),
                           [](CTreeEntry* e) { return e->IsUpdating(); });
    }
    return false;
}

} // namespace

CColumnGroup& CMainFrame::InsertionParent() {
    // New entries go under the selected group while it is still in the tree. Any other selection,
    // or no selection, puts them under the root.
    if (m_selected && m_selected->GetType() == ENTRY_GROUP && IsEntryInTree(m_selected))
        return *static_cast<CColumnGroup*>(m_selected);
    return GetRoot();
}

void CMainFrame::AddFeedToTree(CTreeEntry* column) {
    // The id is taken before the column enters the tree. AddChild then takes the column over,
    // which is why callers release their unique_ptr only in the call to this method.
    column->SetId(m_tree->FindFreeEntryId());
    InsertionParent().AddChild(column);
    BroadcastHint(HINT_RSS_ADDED, column);
}

bool CMainFrame::StopColumnUpdate(CTreeEntry* entry) {
    // Only CColumn entries can be stopped. False comes back both for other kinds and when the
    // engine reports nothing stopped, and captions are refreshed only when something was stopped.
    auto* column = dynamic_cast<CColumn*>(entry);
    if (!column || !m_engine.StopColumn(column))
        return false;
    RefreshCaptions({column});
    return true;
}

// New entries.

void CMainFrame::NewGroup() {
    CNameDialog dialog;
    if (dialog.DoModal(m_hWnd) != IDOK)
        return;
    auto* group = new CColumnGroup;
    group->SetId(m_tree->FindFreeEntryId());
    group->SetTitle(dialog.m_name);
    InsertionParent().AddChild(group);
    BroadcastHint(HINT_GROUP_ADDED, group);
}

void CMainFrame::NewRssFeed() {
    CNewRssFeedDialog dialog;
    if (dialog.DoModal(m_hWnd) != IDOK)
        return;
    // An address an RSS column already has is refused with a notice before any column is made.
    if (m_tree->HasRssColumnWithUrl(dialog.m_url)) {
        AppMessageBox(m_hWnd, WithAddress(Text(IDS_RSS_ADDRESS_EXISTS), dialog.m_url),
                      Text(IDS_NOTIFICATION), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The unique_ptr frees the new entry on each early return below, up to the release.
    std::unique_ptr<CTreeEntry> entry(
        CColumnKinds::Make(ENTRY_RSS_COLUMN, dialog.m_name, dialog.m_url));
    // CColumnKinds::Make may return an entry that is not a CRssColumn. That case leaves here, and
    // the entry is freed.
    auto* column = dynamic_cast<CRssColumn*>(entry.get());
    if (!column)
        return;
    column->SetRssTitle(dialog.m_titleFromFeed);
    // The sheet works on a copy of the values; Cancel leaves the new column as the dialog made
    // it, and it is added either way.
    if (dialog.m_configure)
        CRssColumnPropertySheet::Run(*column, m_hWnd);
    AddFeedToTree(entry.release());
}

void CMainFrame::NewWebFeed() {
    CNewWebFeedDialog dialog;
    if (dialog.DoModal(m_hWnd) != IDOK)
        return;
    // A new web feed is refused when either a web column or an RSS column already has the address,
    // while NewRssFeed checks RSS columns only.
    if (m_tree->HasWebColumnWithUrl(dialog.m_url) || m_tree->HasRssColumnWithUrl(dialog.m_url)) {
        AppMessageBox(m_hWnd, WithAddress(Text(IDS_FEED_ADDRESS_EXISTS), dialog.m_url),
                      Text(IDS_NOTIFICATION), MB_OK);
        return;
    }
    CTreeEntry* column = CColumnKinds::Make(ENTRY_WEB_COLUMN, dialog.m_name, dialog.m_url);
    if (!column)
        return;
    // The sheet edits a copy; Cancel keeps the column as the dialog made it, added either way.
    if (dialog.m_configure) {
        // A made entry that is not a CWebColumn skips the sheet but is still added.
        if (auto* web = dynamic_cast<CWebColumn*>(column))
            CWebColumnPropertySheet::Run(*web, m_hWnd);
    }
    column->SetId(m_tree->FindFreeEntryId());
    InsertionParent().AddChild(column);
    // This path announces with HINT_ENTRY_ADDED_UPDATE, where AddFeedToTree sends HINT_RSS_ADDED.
    BroadcastHint(HINT_ENTRY_ADDED_UPDATE, column);
}

// The ready-made RSS feeds: a new column with the address and title, its property sheet when
// asked for, then into the tree and the queue.
CRssColumn* CMainFrame::NewReadyMadeFeed(const std::string& title, const std::string& address,
                                         bool configure) {
    // The returned pointer is the column now held by the tree, or null when Make did not give an
    // RSS column.
    std::unique_ptr<CTreeEntry> entry(CColumnKinds::Make(ENTRY_RSS_COLUMN, title, address));
    auto* column = dynamic_cast<CRssColumn*>(entry.get());
    if (!column)
        return nullptr;
    if (configure)
        CRssColumnPropertySheet::Run(*column, m_hWnd);
    AddFeedToTree(entry.release());
    // The column is still returned after release(), because the pointer was taken from entry.get()
    // before ownership moved.
    return column;
}

namespace {
// Three hours between updates and the last ten records kept.
void MakeDailyDigest(CRssColumn& column) {
    column.SetPeriod(10800);
    // The archive's enabled state and type are kept as they were. Only the record depth changes.
    column.SetArchive(column.GetArchiveEnabled(), column.GetArchiveType(), 10);
}
} // namespace

void CMainFrame::NewLiveJournalFeed() {
    CNewLjUserFeedDialog dialog;
    if (dialog.DoModal(m_hWnd) != IDOK)
        return;
    std::unique_ptr<CTreeEntry> entry(
        CColumnKinds::Make(ENTRY_RSS_COLUMN, dialog.m_name, JournalUserFeedAddress(dialog.m_name)));
    auto* column = dynamic_cast<CRssColumn*>(entry.get());
    if (!column)
        return;
    MakeDailyDigest(*column);
    if (dialog.m_configure)
        CRssColumnPropertySheet::Run(*column, m_hWnd);
    AddFeedToTree(entry.release());
}

void CMainFrame::NewYahooGroupFeed() {
    CNewYahooGroupFeedDialog dialog;
    if (dialog.DoModal(m_hWnd) != IDOK)
        return;
    std::unique_ptr<CTreeEntry> entry(
        CColumnKinds::Make(ENTRY_RSS_COLUMN, dialog.m_name, MailingListFeedAddress(dialog.m_name)));
    auto* column = dynamic_cast<CRssColumn*>(entry.get());
    if (!column)
        return;
    MakeDailyDigest(*column);
    // The mailing-list header, item and footer texts replace the column's output texts before the
    // sheet can show them.
    column->SetOutputTexts(kMailingListHeader, kMailingListItem, kMailingListFooter);
    if (dialog.m_configure)
        CRssColumnPropertySheet::Run(*column, m_hWnd);
    AddFeedToTree(entry.release());
}

void CMainFrame::NewSearchFeed(int command) {
    // The command id picks the search engine. An id with no engine, an empty search text, or
    // Cancel all leave the tree unchanged.
    const SearchEngineTemplate* engine = FindSearchEngine(command);
    if (!engine)
        return;
    CSearchSubscriptionDialog dialog;
    if (dialog.DoModal(m_hWnd) != IDOK || dialog.m_text.empty())
        return;
    // Search feeds never open the property sheet, because configure is passed as false.
    NewReadyMadeFeed(SearchFeedTitle(*engine, dialog.m_text),
                     SearchFeedAddress(*engine, dialog.m_text), false);
}

// Batch settings of the selection.

void CMainFrame::SetUpdateInterval() {
    // The sheet starts from default values rather than from any selected column's values, and only
    // a result of 1 applies them.
    CUpdateIntervalSheet sheet{CFeedColumnValues()};
    if (sheet.DoModal(m_hWnd) != 1)
        return;
    const CFeedColumnValues& values = sheet.Values();
    for (CTreeEntry* entry : SelectedColumns()) {
        const int type = entry->GetType();
        auto* column = dynamic_cast<CColumn*>(entry);
        // Only RSS and web columns change. Every other kind, and any entry that is not a CColumn,
        // is skipped. All three settings overwrite each column's own.
        if (!column || (type != ENTRY_RSS_COLUMN && type != ENTRY_WEB_COLUMN))
            continue;
        column->SetUpdateOnStart(values.updateOnStart);
        column->SetSound(values.sound);
        column->SetPeriod(values.period);
    }
}

void CMainFrame::SetArchiving() {
    CArchivingSheet sheet{CFeedColumnValues()};
    if (sheet.DoModal(m_hWnd) != 1)
        return;
    const CFeedColumnValues& values = sheet.Values();
    CArchiveRule rule;
    rule.enabled = values.archiveEnabled;
    // archiveByRecords picks Records; otherwise the depth counts days.
    rule.type = values.archiveByRecords ? CArchiveRule::Records : CArchiveRule::Days;
    rule.depth = values.archiveDepth;
    for (CTreeEntry* entry : SelectedColumns()) {
        // Columns in the middle of an update keep their old rule. SetUpdateInterval, by contrast,
        // does not skip them.
        if (entry->IsUpdating())
            continue;
        // RSS columns take the rule in parts, while web columns take the whole CArchiveRule.
        if (auto* rss = dynamic_cast<CRssColumn*>(entry))
            rss->SetArchive(rule.enabled, rule.type, rule.depth);
        else if (auto* web = dynamic_cast<CWebColumn*>(entry))
            web->SetArchiveRule(rule);
    }
}

// Memories: a group or a channel under the memories tree's selected group (else its root).

void CMainFrame::AddMemoriesEntry(CTreeEntry* entry, const std::string& title, int hint) {
    CTreeEntry* selected = m_memoriesTree.GetSelectedEntry();
    CColumnGroup* parent = m_memories.get();
    // The selected entry becomes the parent only if it is a group and is either the memories root
    // or inside it. Anything else falls back to the root.
    if (selected && selected->GetType() == ENTRY_GROUP &&
        (selected == m_memories.get() || m_memories->Contains(selected)))
        parent = static_cast<CColumnGroup*>(selected);
    std::uint32_t last = 0;
    // The new id is one more than the highest id UpdateMaxId leaves in last. For example, if that
    // highest id is 41, the entry gets 42.
    m_memories->UpdateMaxId(last);
    entry->SetId(static_cast<std::int32_t>(last + 1));
    entry->SetTitle(title);
    parent->AddChild(entry);
    // Only the memories tree is told of the new entry; no BroadcastHint goes out.
    m_memoriesTree.OnEntryHint(hint, entry);
}

void CMainFrame::NewMemoriesGroup() {
    CMemoriesGroupNameDialog dialog;
    if (dialog.DoModal(m_hWnd) == IDOK)
        AddMemoriesEntry(new CColumnGroup, dialog.m_name, HINT_MEMORY_GROUP_ADDED);
}

void CMainFrame::NewMemoriesChannel() {
    CMemoriesNameDialog dialog;
    if (dialog.DoModal(m_hWnd) == IDOK)
        AddMemoriesEntry(new CMemoryFolder, dialog.m_name, HINT_MEMORY_CHANNEL_ADDED);
}

CTreeEntry* CMainFrame::SelectedMemoriesEntry() const {
    CTreeEntry* entry = m_memoriesTree.GetSelectedEntry();
    // The memories root itself, and any entry outside it, give null, so the edit and delete
    // commands never act on the root.
    if (!entry || entry == m_memories.get() || !m_memories->Contains(entry))
        return nullptr;
    return entry;
}

void CMainFrame::EditMemoriesEntry() {
    // The hold lasts across the name dialog, so a freed entry shows up as an empty held before
    // anything is written to it.
    CHeldEntry held(SelectedMemoriesEntry());
    if (!held)
        return;
    CTreeEntry* entry = held.Get();
    const bool group = entry->GetType() == ENTRY_GROUP;
    std::string name;
    if (group) {
        CMemoriesGroupNameDialog dialog;
        dialog.m_name = entry->GetOwnTitle();
        if (dialog.DoModal(m_hWnd) != IDOK)
            return;
        name = dialog.m_name;
    } else {
        CMemoriesNameDialog dialog;
        dialog.m_name = entry->GetOwnTitle();
        if (dialog.DoModal(m_hWnd) != IDOK)
            return;
        name = dialog.m_name;
    }
    // The new name is applied only if the entry still exists and is still the selected memories
    // entry; otherwise it is dropped.
    if (!held || SelectedMemoriesEntry() != entry)
        return;
    entry->SetTitle(name);
    m_memoriesTree.OnEntryHint(group ? HINT_MEMORY_GROUP_RETITLED : HINT_MEMORY_CHANNEL_RETITLED,
                               entry);
}

void CMainFrame::DeleteMemoriesEntry() {
    CHeldEntry held(SelectedMemoriesEntry());
    if (!held)
        return;
    const bool group = held.Get()->GetType() == ENTRY_GROUP;
    // The question runs its own message loop, so both the hold and the selection are checked again
    // after the answer.
    if (!AskDelete(group ? IDS_DELETE_GROUP_QUESTION : IDS_DELETE_FEED_QUESTION) || !held ||
        SelectedMemoriesEntry() != held.Get())
        return;
    CTreeEntry* entry = held.Get();
    // The removal hint goes out first, so listeners let go while the entry still exists. The entry
    // is then unlinked from a group parent and freed.
    BroadcastHint(group ? HINT_REMOVING_MEMORY_GROUP : HINT_REMOVING_MEMORY_CHANNEL, entry);
    if (auto* parent = dynamic_cast<CColumnGroup*>(entry->GetParent()))
        parent->RemoveChild(entry);
    CEntryLifetime::Free(entry);
    ShowAfterRelease();
}

// Filters.

namespace {
CFilterColumnValues FilterValuesOf(const CAggregateColumn& filter) {
    CFilterColumnValues values;
    const CTextPredicate predicate = filter.GetPredicate();
    values.title = filter.GetOwnTitle();
    values.expression = predicate.GetPattern();
    values.wholeWord = predicate.GetWholeWord();
    values.matchCase = predicate.GetMatchCase();
    // Mode 0 stands for every source, and mode 1 for the listed column ids.
    values.mode = filter.GetAllSources() ? 0 : 1;
    values.columnIds = filter.GetSourceIds();
    return values;
}

void ApplyFilterValues(CAggregateColumn& filter, const CFilterColumnValues& values) {
    filter.SetTitle(values.title);
    CTextPredicate predicate = filter.GetPredicate();
    predicate.SetPattern(values.expression);
    // The unread-only option is kept from the filter's current predicate. Only case matching and
    // whole-word matching come from the values.
    predicate.SetOptions(predicate.GetUnreadOnly(), values.matchCase, values.wholeWord);
    filter.SetPredicate(predicate);
    filter.SetAllSources(values.mode == 0);
    // Source ids are replaced only in mode 1. In mode 0 the old id list stays in place, but all
    // sources is set.
    if (values.mode != 0)
        filter.SetSourceIds(values.columnIds);
}
} // namespace

void CMainFrame::ConnectFilter(CAggregateColumn& filter) {
    std::vector<CTreeEntry*> columns;
    // The sources are every column CollectColumns finds under the root at the moment of the call.
    GetRoot().CollectColumns(columns);
    filter.SetSources(columns);
}

void CMainFrame::NewFilter() {
    CFilterColumnPropertySheet sheet(CFilterColumnValues(), GetRoot(), g_Settings.sortColumns);
    if (sheet.DoModal(m_hWnd) != 1)
        return;
    auto* filter = new CAggregateColumn;
    filter->SetId(m_tree->FindFreeEntryId());
    ApplyFilterValues(*filter, sheet.Values());
    // The refilter flag decides whether the new filter is connected to its sources before it
    // enters the tree.
    if (sheet.Values().refilter)
        ConnectFilter(*filter);
    InsertionParent().AddChild(filter);
    BroadcastHint(HINT_FILTER_ADDED, filter);
}

void CMainFrame::Refilter() {
    // A null or non-filter selection gives a null cast, and the command does nothing.
    auto* filter = dynamic_cast<CAggregateColumn*>(m_selected);
    if (!filter || !IsEntryInTree(filter))
        return;
    ConnectFilter(*filter);
    BroadcastHint(HINT_SETTINGS_FIRST, filter);
}

// Properties.

void CMainFrame::EditSelected() {
    // Each kind announces a different hint: HINT_SETTINGS_FIRST + 2 for a group, + 1 for an RSS
    // column only when ApplyTo reports a change, HINT_SETTINGS_FIRST for a web column, + 3 for a
    // filter, and HINT_SETTINGS_LAST for a plug-in column.
    CTreeEntry* entry = m_selected;
    if (!entry || !IsEntryInTree(entry))
        return;
    // Every sheet and box below runs a message loop: the entry may be freed before OK.
    CHeldEntry held(entry);
    switch (entry->GetType()) {
    case ENTRY_GROUP: {
        CNameDialog dialog;
        dialog.m_name = entry->GetOwnTitle();
        // A group whose name is left unchanged gets no retitle and no hint.
        if (dialog.DoModal(m_hWnd) != IDOK || !held || dialog.m_name == entry->GetOwnTitle())
            return;
        entry->SetTitle(dialog.m_name);
        BroadcastHint(HINT_SETTINGS_FIRST + 2, entry);
        return;
    }
    case ENTRY_RSS_COLUMN: {
        // The static_cast relies on GetType matching the entry's class. The filter case below uses
        // dynamic_cast instead.
        auto& column = static_cast<CRssColumn&>(*entry);
        CRssColumnPropertySheet sheet(column);
        if (sheet.DoModal(m_hWnd) != 1 || !held)
            return;
        // An update writing into the column must end before its settings change under it.
        StopColumnUpdate(entry);
        if (sheet.Values().ApplyTo(column))
            BroadcastHint(HINT_SETTINGS_FIRST + 1, entry);
        return;
    }
    case ENTRY_WEB_COLUMN: {
        auto& column = static_cast<CWebColumn&>(*entry);
        CWebColumnPropertySheet sheet(column);
        if (sheet.DoModal(m_hWnd) != 1 || !held)
            return;
        StopColumnUpdate(entry);
        ApplyWebColumnEdits(column, sheet.Edited());
        BroadcastHint(HINT_SETTINGS_FIRST, entry);
        return;
    }
    case ENTRY_AGGREGATE_COLUMN: {
        auto* filter = dynamic_cast<CAggregateColumn*>(entry);
        if (!filter)
            return;
        CFilterColumnPropertySheet sheet(FilterValuesOf(*filter), GetRoot(),
                                         g_Settings.sortColumns);
        if (sheet.DoModal(m_hWnd) != 1 || !held)
            return;
        ApplyFilterValues(*filter, sheet.Values());
        // The items collected so far were chosen under the old rule.
        ConnectFilter(*filter);
        BroadcastHint(HINT_SETTINGS_FIRST + 3, entry);
        return;
    }
    case ENTRY_PLUGIN_COLUMN: {
        auto& column = static_cast<CPluginColumn&>(*entry);
        // The plug-in's own settings page, when the plug-in is loaded.
        std::unique_ptr<CHostPluginOptions> options =
            CHostPluginOptions::Find(column.GetPluginName());
        CPluginColumnPropertySheet sheet(column, options.get());
        if (sheet.DoModal(m_hWnd) != 1 || !held)
            return;
        StopColumnUpdate(entry);
        sheet.Values().ApplyTo(column);
        BroadcastHint(HINT_SETTINGS_LAST, entry);
        return;
    }
    default:
        return;
    }
}

// Deleting.

bool CMainFrame::AskDelete(int textId) {
    const int answer =
        AppMessageBox(m_hWnd, Text(textId), Text(IDS_QUESTION), MB_YESNO | MB_ICONQUESTION);
    // Only the low 16 bits of the box's result are compared with IDYES.
    return (answer & 0xFFFF) == IDYES;
}

void CMainFrame::RemoveFromTree(CTreeEntry* entry) {
    // Kinds without a removal hint are left untouched: no hint, no removal.
    const int hint = RemovalHint(*entry);
    if (hint < 0)
        return;
    // The views, the queue and the event registry let go of the entry while it still exists.
    BroadcastHint(hint, entry);
    // The parent is read before RemoveEntry, so the groups above can still be told afterwards.
    CTreeEntry* parent = entry->GetParent();
    // The entry is deleted only when RemoveEntry reports that it took the entry out.
    if (m_tree->RemoveEntry(entry))
        delete entry;
    ShowAfterRelease();
    // Then the groups above it count without it, and a list showing one of them is built
    // again without its items.
    if (parent && IsEntryInTree(parent))
        BroadcastHint(HINT_SETTINGS_FIRST + 3, parent);
}

void CMainFrame::DeleteEntry(CTreeEntry* entry) {
    // Null, detached, root, busy and unremovable entries are refused before the question is ever
    // asked.
    if (!entry || !IsEntryInTree(entry) || entry == &GetRoot() || IsBusy(entry) ||
        RemovalHint(*entry) < 0)
        return;
    const int text =
        entry->GetType() == ENTRY_GROUP ? IDS_DELETE_GROUP_QUESTION : IDS_DELETE_FEED_QUESTION;
    // The question runs a message loop: timers, an update or a shell request may free the
    // entry before it is answered.
    CHeldEntry held(entry);
    if (!AskDelete(text) || !held)
        return;
    StopUpdatesBelow(entry);
    // If a column is still busy after the stop, nothing is deleted.
    if (IsBusy(entry))
        return;
    RemoveFromTree(entry);
}

void CMainFrame::StopUpdatesBelow(CTreeEntry* entry) {
    // What the user chose to delete was idle when asked (or stopped before the question), but
    // the due check and the scheduler go on while the question is open: an update begun
    // meanwhile is stopped, so the Yes is not ignored.
    std::vector<CTreeEntry*> columns;
    if (auto* group = dynamic_cast<CColumnGroup*>(entry))
        group->CollectColumns(columns);
    else
        columns.push_back(entry);
    for (CTreeEntry* column : columns) {
        auto* c = dynamic_cast<CColumn*>(column);
        if (c && c->GetUpdateState() != CColumn::IDLE)
            StopColumnUpdate(c);
    }
}

void CMainFrame::DeleteSelected() {
    // Updates are stopped first, for the selection as SelectedColumns sees it.
    StopSelected();
    std::vector<CTreeEntry*> selection = m_feedsTree.GetSelectedEntries();
    if (selection.empty())
        return;
    // A single non-group entry takes the DeleteEntry path, which asks its own question.
    if (selection.size() == 1 && selection.front()->GetType() != ENTRY_GROUP) {
        DeleteEntry(selection.front());
        m_feedsTree.SetFocus();
        return;
    }
    // The count is kept before the move, because later tests need the size of the original
    // selection.
    const std::size_t selectedCount = selection.size();
    // Held across the question and the pass: an entry freed meanwhile (or below a group
    // deleted earlier in this pass) leaves the list.
    CHeldEntries held(std::move(selection));
    if (!AskDelete(IDS_DELETE_FEED_QUESTION)) {
        m_feedsTree.SetFocus();
        return;
    }
    // A group's columns are stopped only when that group is the whole selection.
    for (CTreeEntry* entry : held.Get())
        if (entry->GetType() != ENTRY_GROUP || selectedCount == 1)
            StopUpdatesBelow(entry);
    std::vector<CTreeEntry*> groups;
    for (CTreeEntry* entry : held.Get())
        if (entry->GetType() == ENTRY_GROUP)
            groups.push_back(entry);
    // Columns still busy after the stop are left in place.
    std::vector<CTreeEntry*> columns;
    for (CTreeEntry* entry : held.Get())
        if (entry->GetType() != ENTRY_GROUP && !IsBusy(entry))
            columns.push_back(entry);
    CHeldEntries others(std::move(columns));
    while (!others.Get().empty()) {
        // The front is taken each time, because ReleaseEntry drops it from others whether or not
        // RemoveFromTree removed it.
        CTreeEntry* entry = others.Get().front();
        RemoveFromTree(entry);
        others.ReleaseEntry(entry); // a column of another kind stays: no endless pass
    }
    // Groups go only when one was the whole selection; beside feeds they stay.
    if (groups.size() == 1 && selectedCount == 1 && held.Contains(groups.front()) &&
        !IsBusy(groups.front()))
        RemoveFromTree(groups.front());
    m_feedsTree.SetFocus();
}

// Update and stop.

std::vector<CTreeEntry*> CMainFrame::SelectedColumns() const {
    // While the unread tab is current, the selection comes from the unread tree and not from the
    // feeds tree.
    if (m_leftPane.IsUnreadTabCurrent()) {
        // The unread tree selects one column at a time.
        CTreeEntry* entry = m_leftPane.UnreadTreeView().GetSelectedEntry();
        return entry ? std::vector<CTreeEntry*>{entry} : std::vector<CTreeEntry*>();
    }
    // Before the feeds tree's window exists, the selection is empty.
    return m_feedsTree.m_hWnd ? m_feedsTree.GetSelectedColumns() : std::vector<CTreeEntry*>();
}

void CMainFrame::UpdateSelected() {
    // The connection is checked afresh before IsConnected is asked. Without a connection nothing
    // is queued.
    m_engine.CheckConnection();
    if (!m_engine.IsConnected()) {
        AppMessageBox(m_hWnd, LoadUiString(IDS_NO_CONNECTION), LoadUiString(IDS_CONNECTION_ERROR),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    for (CTreeEntry* entry : SelectedColumns()) {
        const int type = entry->GetType();
        // Only RSS, web and plug-in columns are queued. Groups, filters and other kinds are
        // skipped.
        if (type == ENTRY_RSS_COLUMN || type == ENTRY_WEB_COLUMN || type == ENTRY_PLUGIN_COLUMN)
            EnqueueColumn(dynamic_cast<CColumn*>(entry));
    }
}

void CMainFrame::StopSelected() {
    for (CTreeEntry* entry : SelectedColumns()) {
        // Filters are skipped, and StopColumnUpdate itself returns false for any entry that is not
        // a CColumn.
        if (entry->GetType() != ENTRY_AGGREGATE_COLUMN)
            StopColumnUpdate(entry);
    }
}

// Message and command handlers.

LRESULT CMainFrame::OnNewGroup(WORD, WORD, HWND, bool&) {
    NewGroup();
    return 0;
}

LRESULT CMainFrame::OnNewRssFeed(WORD, WORD, HWND, bool&) {
    NewRssFeed();
    return 0;
}

LRESULT CMainFrame::OnNewWebFeed(WORD, WORD, HWND, bool&) {
    NewWebFeed();
    return 0;
}

LRESULT CMainFrame::OnEditSelected(WORD, WORD, HWND, bool&) {
    EditSelected();
    return 0;
}

LRESULT CMainFrame::OnDeleteEntry(WORD, WORD, HWND, bool&) {
    DeleteEntry(m_selected);
    return 0;
}

LRESULT CMainFrame::OnDeleteSelected(WORD, WORD, HWND, bool&) {
    DeleteSelected();
    return 0;
}

LRESULT CMainFrame::OnDeleteSelectedMessage(UINT, WPARAM, LPARAM, bool&) {
    DeleteSelected();
    return 0;
}

LRESULT CMainFrame::OnUpdateSelected(WORD, WORD, HWND, bool&) {
    UpdateSelected();
    return 0;
}

LRESULT CMainFrame::OnStopSelected(WORD, WORD, HWND, bool&) {
    StopSelected();
    return 0;
}

LRESULT CMainFrame::OnSelectEntry(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    // wParam is turned into an entry only through CheckedEntry. An entry it does not give, or one
    // outside the tree, is ignored.
    CTreeEntry* entry = CheckedEntry(static_cast<LPARAM>(wParam));
    if (!entry || !IsEntryInTree(entry))
        return 0;
    // The entry is chosen in the feeds tree, so its tab comes first.
    m_leftPane.SelectLeftTab(CFrameLeftTabs::LEFT_TAB_ALL);
    const std::vector<CTreeEntry*> selection = m_feedsTree.GetSelectedEntries();
    // The entry is selected again only when it is not already the single selection.
    if (!(selection.size() == 1 && selection.front() == entry))
        m_feedsTree.SelectEntry(entry);
    // lParam is read as an item only in the three-panel layout, and a zero lParam selects no item.
    if (m_panes.Layout().IsThreePanel() && lParam)
        m_itemList.SelectItem(reinterpret_cast<const CFeedItem*>(lParam));
    return 0;
}

LRESULT CMainFrame::OnNewLiveJournalFeed(WORD, WORD, HWND, bool&) {
    NewLiveJournalFeed();
    return 0;
}

LRESULT CMainFrame::OnNewYahooGroupFeed(WORD, WORD, HWND, bool&) {
    NewYahooGroupFeed();
    return 0;
}

LRESULT CMainFrame::OnNewSearchFeed(WORD, WORD id, HWND, bool&) {
    // The command id is passed on, and NewSearchFeed uses it to pick the search engine.
    NewSearchFeed(id);
    return 0;
}

LRESULT CMainFrame::OnNewFilter(WORD, WORD, HWND, bool&) {
    NewFilter();
    return 0;
}

LRESULT CMainFrame::OnRefilter(WORD, WORD, HWND, bool&) {
    Refilter();
    return 0;
}

LRESULT CMainFrame::OnNewMemoriesGroup(WORD, WORD, HWND, bool&) {
    NewMemoriesGroup();
    return 0;
}

LRESULT CMainFrame::OnNewMemoriesChannel(WORD, WORD, HWND, bool&) {
    NewMemoriesChannel();
    return 0;
}

LRESULT CMainFrame::OnEditMemoriesEntry(WORD, WORD, HWND, bool&) {
    EditMemoriesEntry();
    return 0;
}

LRESULT CMainFrame::OnDeleteMemoriesEntry(WORD, WORD, HWND, bool&) {
    DeleteMemoriesEntry();
    return 0;
}

LRESULT CMainFrame::OnDeleteMemoriesEntryMessage(UINT, WPARAM, LPARAM, bool&) {
    DeleteMemoriesEntry();
    return 0;
}

LRESULT CMainFrame::OnSetUpdateInterval(WORD, WORD, HWND, bool&) {
    SetUpdateInterval();
    return 0;
}

LRESULT CMainFrame::OnSetArchiving(WORD, WORD, HWND, bool&) {
    SetArchiving();
    return 0;
}

// The item list's next (previous) unread row; when it has none, the next (previous) column
// with unread items in the tree the left pane shows.
LRESULT CMainFrame::OnNextUnread(WORD, WORD, HWND, bool&) {
    const int before = m_itemList.GetFocusRow();
    m_itemList.SelectNextUnread();
    // An unchanged focus row means the list found no unread row in that direction, so the search
    // moves on to the tree.
    if (m_itemList.GetFocusRow() == before)
        m_leftPane.SelectUnreadColumnInShownTree(true);
    return 0;
}

LRESULT CMainFrame::OnPreviousUnread(WORD, WORD, HWND, bool&) {
    const int before = m_itemList.GetFocusRow();
    m_itemList.SelectPreviousUnread();
    // As in OnNextUnread, an unchanged row passes the search to the tree, this time going
    // backwards.
    if (m_itemList.GetFocusRow() == before)
        m_leftPane.SelectUnreadColumnInShownTree(false);
    return 0;
}
