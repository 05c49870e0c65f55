/*
 * Runs the frame's commands that create feed-tree entries and apply batch settings to the
 * selection. Each creator shows its dialog modally on the frame window and returns on anything but
 * OK. It then builds the entry through CColumnKinds::Make, optionally runs the column's property
 * sheet, takes a free id from the tree, appends the entry under Host's insertion parent and
 * broadcasts a hint. The RSS creators hold the new entry in a unique_ptr until it is handed to the
 * tree, so any early return frees it. The batch commands run one sheet from default-constructed
 * values and write its result into each selected column of a fitting kind.
 */
#include "mainwindow/win/FrameNewFeeds.h"

#include "columns/Column.h"
#include "columns/ColumnGroup.h"
#include "columns/ColumnKinds.h"
#include "columns/ColumnTree.h"
#include "columns/RssColumn.h"
#include "columns/TreeDocumentUi.h"
#include "columns/WebColumn.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/win/ArchivingSheet.h"
#include "dialogs/win/NameDialog.h"
#include "dialogs/win/NewLjUserFeedDialog.h"
#include "dialogs/win/NewRssFeedDialog.h"
#include "dialogs/win/NewWebFeedDialog.h"
#include "dialogs/win/NewYahooGroupFeedDialog.h"
#include "dialogs/win/RssColumnPropertySheet.h"
#include "dialogs/win/SearchSubscriptionDialog.h"
#include "dialogs/win/UpdateIntervalSheet.h"
#include "dialogs/win/WebColumnPropertySheet.h"
#include "mainwindow/FeedAddressTemplates.h"
#include "mainwindow/FrameMessages.h"
#include "resources/StringIds.h"

#include <memory>

namespace {

enum : int {
    IDS_RSS_ADDRESS_EXISTS = 407,
    IDS_NOTIFICATION = 408,
};

// The language file's text, else the program's own.
std::string Text(int id) {
    // An empty result means the language file has no text for this id, so the built-in string is
    // used instead.
    std::string text = LoadUiString(id);
    if (!text.empty())
        return text;
    return CTreeDocumentUi::BuiltInString(id);
}

// Only the first "%s" is replaced, and a format without one comes back unchanged. The address is
// inserted as it is, so a "%" inside it is not read as a format; for example, "Feed %s exists"
// with "abc" gives "Feed abc exists".
std::string WithAddress(const std::string& format, const std::string& address) {
    std::string text = format;
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, address);
    return text;
}

} // namespace

// Callers release their unique_ptr just before this call, so from here on the entry is reachable
// only through the tree. The id is set before the entry joins the tree, and the hint goes out only
// once the entry is in place.
void CFrameNewFeeds::AddFeedToTree(CTreeEntry* column) {
    column->SetId(m_tree.FindFreeEntryId());
    m_host.InsertionParent().AddChild(column);
    m_host.BroadcastHint(HINT_RSS_ADDED, column);
}

// New entries.

void CFrameNewFeeds::NewGroup() {
    // Cancel leaves nothing behind: the group is created only after OK and takes whatever name the
    // dialog returned.
    CNameDialog dialog;
    if (dialog.DoModal(m_host.FrameWindow()) != IDOK)
        return;
    auto* group = new CColumnGroup;
    group->SetId(m_tree.FindFreeEntryId());
    group->SetTitle(dialog.m_name);
    m_host.InsertionParent().AddChild(group);
    // Groups do not go through AddFeedToTree, because that sends the RSS hint; they are announced
    // with their own group hint.
    m_host.BroadcastHint(HINT_GROUP_ADDED, group);
}

void CFrameNewFeeds::NewRssFeed() {
    CNewRssFeedDialog dialog;
    if (dialog.DoModal(m_host.FrameWindow()) != IDOK)
        return;
    // An address already used by any RSS column stops the command with a notice, so nothing is
    // added and the dialog's other values are dropped.
    if (m_tree.HasRssColumnWithUrl(dialog.m_url)) {
        AppMessageBox(m_host.FrameWindow(), WithAddress(Text(IDS_RSS_ADDRESS_EXISTS), dialog.m_url),
                      Text(IDS_NOTIFICATION), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    std::unique_ptr<CTreeEntry> entry(
        CColumnKinds::Make(ENTRY_RSS_COLUMN, dialog.m_name, dialog.m_url));
    // Make returns a plain tree entry. If it is not an RSS column, the unique_ptr frees it on
    // return.
    auto* column = dynamic_cast<CRssColumn*>(entry.get());
    if (!column)
        return;
    // The dialog's take-the-title-from-the-feed choice is stored on the column before the sheet
    // runs.
    column->SetRssTitle(dialog.m_titleFromFeed);
    // The sheet works on a copy of the values; Cancel leaves the new column as the dialog made
    // it, and it is added either way.
    if (dialog.m_configure)
        CRssColumnPropertySheet::Run(*column, m_host.FrameWindow());
    AddFeedToTree(entry.release());
}

void CFrameNewFeeds::NewWebFeed() {
    CNewWebFeedDialog dialog;
    if (dialog.DoModal(m_host.FrameWindow()) != IDOK)
        return;
    // A web feed is refused when either a web column or an RSS column already uses the address,
    // while a new RSS feed is checked only against RSS columns.
    if (m_tree.HasWebColumnWithUrl(dialog.m_url) || m_tree.HasRssColumnWithUrl(dialog.m_url)) {
        AppMessageBox(m_host.FrameWindow(),
                      WithAddress(Text(IDS_FEED_ADDRESS_EXISTS), dialog.m_url),
                      Text(IDS_NOTIFICATION), MB_OK);
        return;
    }
    // The entry is held as a raw pointer here; a null result from Make ends the command.
    CTreeEntry* column = CColumnKinds::Make(ENTRY_WEB_COLUMN, dialog.m_name, dialog.m_url);
    if (!column)
        return;
    // The sheet edits a copy; Cancel keeps the column as the dialog made it, added either way.
    if (dialog.m_configure) {
        // The cast only decides whether the sheet runs. A non-web entry is still added, just
        // without its sheet.
        if (auto* web = dynamic_cast<CWebColumn*>(column))
            CWebColumnPropertySheet::Run(*web, m_host.FrameWindow());
    }
    column->SetId(m_tree.FindFreeEntryId());
    m_host.InsertionParent().AddChild(column);
    // These are the same steps as AddFeedToTree, but web feeds are announced with the
    // entry-added-update hint instead of the RSS hint.
    m_host.BroadcastHint(HINT_ENTRY_ADDED_UPDATE, column);
}

// The ready-made RSS feeds: a new column with the address and title, its property sheet when
// asked for, then into the tree and the queue.
CRssColumn* CFrameNewFeeds::NewReadyMadeFeed(const std::string& title, const std::string& address,
                                             bool configure) {
    // The returned pointer is the same object that was handed to the tree. It is null only when
    // Make gives no RSS column, and then the unique_ptr frees the entry.
    std::unique_ptr<CTreeEntry> entry(CColumnKinds::Make(ENTRY_RSS_COLUMN, title, address));
    auto* column = dynamic_cast<CRssColumn*>(entry.get());
    if (!column)
        return nullptr;
    if (configure)
        CRssColumnPropertySheet::Run(*column, m_host.FrameWindow());
    AddFeedToTree(entry.release());
    return column;
}

namespace {
// Three hours between updates and the last ten records kept.
void MakeDailyDigest(CRssColumn& column) {
    column.SetPeriod(10800);
    // The archive's enabled flag and type stay as Make set them; only the kept-record count is
    // changed.
    column.SetArchive(column.GetArchiveEnabled(), column.GetArchiveType(), 10);
}
} // namespace

void CFrameNewFeeds::NewLiveJournalFeed() {
    CNewLjUserFeedDialog dialog;
    if (dialog.DoModal(m_host.FrameWindow()) != IDOK)
        return;
    // The journal name the user typed is both the column title and the input to the feed address.
    std::unique_ptr<CTreeEntry> entry(
        CColumnKinds::Make(ENTRY_RSS_COLUMN, dialog.m_name, JournalUserFeedAddress(dialog.m_name)));
    auto* column = dynamic_cast<CRssColumn*>(entry.get());
    if (!column)
        return;
    // The digest settings are applied before the optional sheet, so the sheet opens with them and
    // the user can still change them.
    MakeDailyDigest(*column);
    if (dialog.m_configure)
        CRssColumnPropertySheet::Run(*column, m_host.FrameWindow());
    AddFeedToTree(entry.release());
}

void CFrameNewFeeds::NewYahooGroupFeed() {
    CNewYahooGroupFeedDialog dialog;
    if (dialog.DoModal(m_host.FrameWindow()) != IDOK)
        return;
    std::unique_ptr<CTreeEntry> entry(
        CColumnKinds::Make(ENTRY_RSS_COLUMN, dialog.m_name, MailingListFeedAddress(dialog.m_name)));
    auto* column = dynamic_cast<CRssColumn*>(entry.get());
    if (!column)
        return;
    MakeDailyDigest(*column);
    // Mailing-list feeds also get their own header, item and footer output texts, while journal
    // feeds keep the ones Make gave them.
    column->SetOutputTexts(kMailingListHeader, kMailingListItem, kMailingListFooter);
    if (dialog.m_configure)
        CRssColumnPropertySheet::Run(*column, m_host.FrameWindow());
    AddFeedToTree(entry.release());
}

void CFrameNewFeeds::NewSearchFeed(int command) {
    // The command id picks the engine. An id with no template does nothing, and no dialog is
    // shown.
    const SearchEngineTemplate* engine = FindSearchEngine(command);
    if (!engine)
        return;
    CSearchSubscriptionDialog dialog;
    // Empty search words end the command the same way Cancel does.
    if (dialog.DoModal(m_host.FrameWindow()) != IDOK || dialog.m_text.empty())
        return;
    // Search feeds are always added without opening the property sheet.
    NewReadyMadeFeed(SearchFeedTitle(*engine, dialog.m_text),
                     SearchFeedAddress(*engine, dialog.m_text), false);
}

// Batch settings of the selection.

void CFrameNewFeeds::SetUpdateInterval() {
    // The sheet starts from default-constructed values, not from any selected column's values, so
    // OK writes all three settings into every matching column.
    CUpdateIntervalSheet sheet{CFeedColumnValues()};
    if (sheet.DoModal(m_host.FrameWindow()) != 1)
        return;
    const CFeedColumnValues& values = sheet.Values();
    // The returned pointers are valid only during this call, so the loop uses them and keeps none.
    for (CTreeEntry* entry : m_host.SelectedColumns()) {
        const int type = entry->GetType();
        auto* column = dynamic_cast<CColumn*>(entry);
        // An entry must be both a CColumn and of RSS or web type; groups and other entries are
        // skipped.
        if (!column || (type != ENTRY_RSS_COLUMN && type != ENTRY_WEB_COLUMN))
            continue;
        column->SetUpdateOnStart(values.updateOnStart);
        column->SetSound(values.sound);
        column->SetPeriod(values.period);
    }
}

void CFrameNewFeeds::SetArchiving() {
    CArchivingSheet sheet{CFeedColumnValues()};
    if (sheet.DoModal(m_host.FrameWindow()) != 1)
        return;
    const CFeedColumnValues& values = sheet.Values();
    // The rule is built once from the sheet. Each column then receives it in its own form: RSS
    // columns take the three fields, web columns the whole rule.
    CArchiveRule rule;
    rule.enabled = values.archiveEnabled;
    rule.type = values.archiveByRecords ? CArchiveRule::Records : CArchiveRule::Days;
    rule.depth = values.archiveDepth;
    for (CTreeEntry* entry : m_host.SelectedColumns()) {
        // Columns in the middle of an update are skipped and keep their current archive settings.
        if (entry->IsUpdating())
            continue;
        if (auto* rss = dynamic_cast<CRssColumn*>(entry))
            rss->SetArchive(rule.enabled, rule.type, rule.depth);
        else if (auto* web = dynamic_cast<CWebColumn*>(entry))
            web->SetArchiveRule(rule);
    }
}

// Each handler ignores the command details and returns 0; only the search handler passes its
// command id on, to pick the engine.
LRESULT CFrameNewFeeds::OnNewGroup(WORD, WORD, HWND, bool&) {
    NewGroup();
    return 0;
}

LRESULT CFrameNewFeeds::OnNewRssFeed(WORD, WORD, HWND, bool&) {
    NewRssFeed();
    return 0;
}

LRESULT CFrameNewFeeds::OnNewWebFeed(WORD, WORD, HWND, bool&) {
    NewWebFeed();
    return 0;
}

LRESULT CFrameNewFeeds::OnNewLiveJournalFeed(WORD, WORD, HWND, bool&) {
    NewLiveJournalFeed();
    return 0;
}

LRESULT CFrameNewFeeds::OnNewYahooGroupFeed(WORD, WORD, HWND, bool&) {
    NewYahooGroupFeed();
    return 0;
}

LRESULT CFrameNewFeeds::OnNewSearchFeed(WORD, WORD id, HWND, bool&) {
    NewSearchFeed(id);
    return 0;
}

LRESULT CFrameNewFeeds::OnSetUpdateInterval(WORD, WORD, HWND, bool&) {
    SetUpdateInterval();
    return 0;
}

LRESULT CFrameNewFeeds::OnSetArchiving(WORD, WORD, HWND, bool&) {
    SetArchiving();
    return 0;
}
