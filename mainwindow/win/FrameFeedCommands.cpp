#include "mainwindow/win/FrameFeedCommands.h"

#include "columns/AggregateColumn.h"
#include "columns/Column.h"
#include "columns/ColumnGroup.h"
#include "columns/EntryLifetime.h"
#include "columns/HeldEntries.h"
#include "columns/HeldEntry.h"
#include "columns/ColumnTree.h"
#include "columns/PluginColumn.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/TextPredicate.h"
#include "columns/TreeDocumentUi.h"
#include "columns/WebColumn.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/win/FilterColumnPropertySheet.h"
#include "dialogs/win/HostPluginOptions.h"
#include "dialogs/win/NameDialog.h"
#include "dialogs/win/PluginColumnPropertySheet.h"
#include "dialogs/win/RssColumnPropertySheet.h"
#include "dialogs/win/WebColumnPropertySheet.h"
#include "dialogs/WebColumnEdits.h"
#include "mainwindow/FrameLayout.h"
#include "mainwindow/UpdateEngine.h"
#include "mainwindow/win/FeedTreeView.h"
#include "mainwindow/win/FrameLeftTabs.h"
#include "mainwindow/win/ItemListView.h"
#include "resources/MainFrameIds.h"
#include "resources/StringIds.h"

#include <algorithm>
#include <memory>

namespace {

enum : int {
    IDS_QUESTION = 145,
};

// The language file's text, else the program's own.
std::string Text(int id) {
    std::string text = LoadUiString(id);
    if (!text.empty())
        return text;
    return CTreeDocumentUi::BuiltInString(id);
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

bool CFrameFeedCommands::StopColumnUpdate(CTreeEntry* entry) {
    auto* column = dynamic_cast<CColumn*>(entry);
    if (!column || !m_parts.engine.StopColumn(column))
        return false;
    m_host.RefreshCaptions({column});
    return true;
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
    values.mode = filter.GetAllSources() ? 0 : 1;
    values.columnIds = filter.GetSourceIds();
    return values;
}

void ApplyFilterValues(CAggregateColumn& filter, const CFilterColumnValues& values) {
    filter.SetTitle(values.title);
    CTextPredicate predicate = filter.GetPredicate();
    predicate.SetPattern(values.expression);
    predicate.SetOptions(predicate.GetUnreadOnly(), values.matchCase, values.wholeWord);
    filter.SetPredicate(predicate);
    filter.SetAllSources(values.mode == 0);
    if (values.mode != 0)
        filter.SetSourceIds(values.columnIds);
}
} // namespace

void CFrameFeedCommands::ConnectFilter(CAggregateColumn& filter) {
    std::vector<CTreeEntry*> columns;
    m_parts.tree.GetRoot().CollectColumns(columns);
    filter.SetSources(columns);
}

void CFrameFeedCommands::NewFilter() {
    CFilterColumnPropertySheet sheet(CFilterColumnValues(), m_parts.tree.GetRoot(),
                                     g_Settings.sortColumns);
    if (sheet.DoModal(m_host.FrameWindow()) != 1)
        return;
    auto* filter = new CAggregateColumn;
    filter->SetId(m_parts.tree.FindFreeEntryId());
    ApplyFilterValues(*filter, sheet.Values());
    if (sheet.Values().refilter)
        ConnectFilter(*filter);
    m_host.InsertionParent().AddChild(filter);
    m_host.BroadcastHint(HINT_FILTER_ADDED, filter);
}

void CFrameFeedCommands::Refilter() {
    auto* filter = dynamic_cast<CAggregateColumn*>(m_host.SelectedEntry());
    if (!filter || !m_host.IsEntryInTree(filter))
        return;
    ConnectFilter(*filter);
    m_host.BroadcastHint(HINT_SETTINGS_FIRST, filter);
}

// Properties.

void CFrameFeedCommands::EditSelected() {
    CTreeEntry* entry = m_host.SelectedEntry();
    if (!entry || !m_host.IsEntryInTree(entry))
        return;
    // Every sheet and box below runs a message loop: the entry may be freed before OK.
    CHeldEntry held(entry);
    switch (entry->GetType()) {
    case ENTRY_GROUP: {
        CNameDialog dialog;
        dialog.m_name = entry->GetOwnTitle();
        if (dialog.DoModal(m_host.FrameWindow()) != IDOK || !held ||
            dialog.m_name == entry->GetOwnTitle())
            return;
        entry->SetTitle(dialog.m_name);
        m_host.BroadcastHint(HINT_SETTINGS_FIRST + 2, entry);
        return;
    }
    case ENTRY_RSS_COLUMN: {
        auto& column = static_cast<CRssColumn&>(*entry);
        CRssColumnPropertySheet sheet(column);
        if (sheet.DoModal(m_host.FrameWindow()) != 1 || !held)
            return;
        // An update writing into the column must end before its settings change under it.
        StopColumnUpdate(entry);
        if (sheet.ApplyTo(column))
            m_host.BroadcastHint(HINT_SETTINGS_FIRST + 1, entry);
        return;
    }
    case ENTRY_WEB_COLUMN: {
        auto& column = static_cast<CWebColumn&>(*entry);
        CWebColumnPropertySheet sheet(column);
        if (sheet.DoModal(m_host.FrameWindow()) != 1 || !held)
            return;
        StopColumnUpdate(entry);
        ApplyWebColumnEdits(column, sheet.Edited());
        m_host.BroadcastHint(HINT_SETTINGS_FIRST, entry);
        return;
    }
    case ENTRY_AGGREGATE_COLUMN: {
        auto* filter = dynamic_cast<CAggregateColumn*>(entry);
        if (!filter)
            return;
        CFilterColumnPropertySheet sheet(FilterValuesOf(*filter), m_parts.tree.GetRoot(),
                                         g_Settings.sortColumns);
        if (sheet.DoModal(m_host.FrameWindow()) != 1 || !held)
            return;
        ApplyFilterValues(*filter, sheet.Values());
        // The items collected so far were chosen under the old rule.
        ConnectFilter(*filter);
        m_host.BroadcastHint(HINT_SETTINGS_FIRST + 3, entry);
        return;
    }
    case ENTRY_PLUGIN_COLUMN: {
        auto& column = static_cast<CPluginColumn&>(*entry);
        // The plug-in's own settings page, when the plug-in is loaded.
        std::unique_ptr<CHostPluginOptions> options =
            CHostPluginOptions::Find(column.GetPluginName());
        CPluginColumnPropertySheet sheet(column, options.get());
        if (sheet.DoModal(m_host.FrameWindow()) != 1 || !held)
            return;
        StopColumnUpdate(entry);
        sheet.Values().ApplyTo(column);
        m_host.BroadcastHint(HINT_SETTINGS_LAST, entry);
        return;
    }
    default:
        return;
    }
}

// Deleting.

bool CFrameFeedCommands::AskDelete(int textId) {
    const int answer = AppMessageBox(m_host.FrameWindow(), Text(textId), Text(IDS_QUESTION),
                                     MB_YESNO | MB_ICONQUESTION);
    return (answer & 0xFFFF) == IDYES;
}

void CFrameFeedCommands::RemoveFromTree(CTreeEntry* entry) {
    const int hint = RemovalHint(*entry);
    if (hint < 0)
        return;
    // The views, the queue and the event registry let go of the entry while it still exists.
    m_host.BroadcastHint(hint, entry);
    CTreeEntry* parent = entry->GetParent();
    if (m_parts.tree.RemoveEntry(entry))
        delete entry;
    m_host.ShowAfterRelease();
    // Then the groups above it count without it, and a list showing one of them is built
    // again without its items.
    if (parent && m_host.IsEntryInTree(parent))
        m_host.BroadcastHint(HINT_SETTINGS_FIRST + 3, parent);
}

void CFrameFeedCommands::DeleteEntry(CTreeEntry* entry) {
    if (!entry || !m_host.IsEntryInTree(entry) || entry == &m_parts.tree.GetRoot() ||
        IsBusy(entry) || RemovalHint(*entry) < 0)
        return;
    const int text =
        entry->GetType() == ENTRY_GROUP ? IDS_DELETE_GROUP_QUESTION : IDS_DELETE_FEED_QUESTION;
    // The question runs a message loop: timers, an update or a shell request may free the
    // entry before it is answered.
    CHeldEntry held(entry);
    if (!AskDelete(text) || !held)
        return;
    StopUpdatesBelow(entry);
    if (IsBusy(entry))
        return;
    RemoveFromTree(entry);
}

void CFrameFeedCommands::StopUpdatesBelow(CTreeEntry* entry) {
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

void CFrameFeedCommands::DeleteSelected() {
    StopSelected();
    std::vector<CTreeEntry*> selection = m_parts.feedsTree.GetSelectedEntries();
    if (selection.empty())
        return;
    if (selection.size() == 1 && selection.front()->GetType() != ENTRY_GROUP) {
        DeleteEntry(selection.front());
        m_parts.feedsTree.SetFocus();
        return;
    }
    const std::size_t selectedCount = selection.size();
    // Held across the question and the pass: an entry freed meanwhile (or below a group
    // deleted earlier in this pass) leaves the list.
    CHeldEntries held(std::move(selection));
    if (!AskDelete(IDS_DELETE_FEED_QUESTION)) {
        m_parts.feedsTree.SetFocus();
        return;
    }
    for (CTreeEntry* entry : held.Get())
        if (entry->GetType() != ENTRY_GROUP || selectedCount == 1)
            StopUpdatesBelow(entry);
    std::vector<CTreeEntry*> groups;
    for (CTreeEntry* entry : held.Get())
        if (entry->GetType() == ENTRY_GROUP)
            groups.push_back(entry);
    std::vector<CTreeEntry*> columns;
    for (CTreeEntry* entry : held.Get())
        if (entry->GetType() != ENTRY_GROUP && !IsBusy(entry))
            columns.push_back(entry);
    CHeldEntries others(std::move(columns));
    while (!others.Get().empty()) {
        CTreeEntry* entry = others.Get().front();
        RemoveFromTree(entry);
        others.ReleaseEntry(entry); // a column of another kind stays: no endless pass
    }
    // Groups go only when one was the whole selection; beside feeds they stay.
    if (groups.size() == 1 && selectedCount == 1 && held.Contains(groups.front()) &&
        !IsBusy(groups.front()))
        RemoveFromTree(groups.front());
    m_parts.feedsTree.SetFocus();
}

// Update and stop.

std::vector<CTreeEntry*> CFrameFeedCommands::SelectedColumns() const {
    if (m_parts.leftPane.IsUnreadTabCurrent()) {
        // The unread tree selects one column at a time.
        CTreeEntry* entry = m_parts.leftPane.UnreadTreeView().GetSelectedEntry();
        return entry ? std::vector<CTreeEntry*>{entry} : std::vector<CTreeEntry*>();
    }
    return m_parts.feedsTree.m_hWnd ? m_parts.feedsTree.GetSelectedColumns()
                                    : std::vector<CTreeEntry*>();
}

void CFrameFeedCommands::UpdateSelected() {
    m_parts.engine.CheckConnection();
    if (!m_parts.engine.IsConnected()) {
        AppMessageBox(m_host.FrameWindow(), LoadUiString(IDS_NO_CONNECTION),
                      LoadUiString(IDS_CONNECTION_ERROR), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    for (CTreeEntry* entry : SelectedColumns()) {
        const int type = entry->GetType();
        if (type == ENTRY_RSS_COLUMN || type == ENTRY_WEB_COLUMN || type == ENTRY_PLUGIN_COLUMN)
            m_parts.engine.EnqueueColumn(dynamic_cast<CColumn*>(entry));
    }
}

void CFrameFeedCommands::StopSelected() {
    for (CTreeEntry* entry : SelectedColumns()) {
        if (entry->GetType() != ENTRY_AGGREGATE_COLUMN)
            StopColumnUpdate(entry);
    }
}

// Message and command handlers.

LRESULT CFrameFeedCommands::OnEditSelected(WORD, WORD, HWND, bool&) {
    EditSelected();
    return 0;
}

LRESULT CFrameFeedCommands::OnDeleteEntry(WORD, WORD, HWND, bool&) {
    DeleteEntry(m_host.SelectedEntry());
    return 0;
}

LRESULT CFrameFeedCommands::OnDeleteSelected(WORD, WORD, HWND, bool&) {
    DeleteSelected();
    return 0;
}

LRESULT CFrameFeedCommands::OnDeleteSelectedMessage(UINT, WPARAM, LPARAM, bool&) {
    DeleteSelected();
    return 0;
}

LRESULT CFrameFeedCommands::OnUpdateSelected(WORD, WORD, HWND, bool&) {
    UpdateSelected();
    return 0;
}

LRESULT CFrameFeedCommands::OnStopSelected(WORD, WORD, HWND, bool&) {
    StopSelected();
    return 0;
}

LRESULT CFrameFeedCommands::OnSelectEntry(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    CTreeEntry* entry = m_host.CheckedEntry(static_cast<LPARAM>(wParam));
    if (!entry || !m_host.IsEntryInTree(entry))
        return 0;
    // The entry is chosen in the feeds tree, so its tab comes first.
    m_parts.leftPane.SelectLeftTab(CFrameLeftTabs::LEFT_TAB_ALL);
    const std::vector<CTreeEntry*> selection = m_parts.feedsTree.GetSelectedEntries();
    if (!(selection.size() == 1 && selection.front() == entry))
        m_parts.feedsTree.SelectEntry(entry);
    if (m_parts.layout.IsThreePanel() && lParam)
        m_parts.itemList.SelectItem(reinterpret_cast<const CFeedItem*>(lParam));
    return 0;
}

LRESULT CFrameFeedCommands::OnNewFilter(WORD, WORD, HWND, bool&) {
    NewFilter();
    return 0;
}

LRESULT CFrameFeedCommands::OnRefilter(WORD, WORD, HWND, bool&) {
    Refilter();
    return 0;
}

// The item list's next (previous) unread row; when it has none, the next (previous) column
// with unread items in the tree the left pane shows.
LRESULT CFrameFeedCommands::OnNextUnread(WORD, WORD, HWND, bool&) {
    const int before = m_parts.itemList.GetFocusRow();
    m_parts.itemList.SelectNextUnread();
    if (m_parts.itemList.GetFocusRow() == before)
        m_parts.leftPane.SelectUnreadColumnInShownTree(true);
    return 0;
}

LRESULT CFrameFeedCommands::OnPreviousUnread(WORD, WORD, HWND, bool&) {
    const int before = m_parts.itemList.GetFocusRow();
    m_parts.itemList.SelectPreviousUnread();
    if (m_parts.itemList.GetFocusRow() == before)
        m_parts.leftPane.SelectUnreadColumnInShownTree(false);
    return 0;
}
