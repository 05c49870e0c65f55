/*
 * Copies feed items and browser selections into memories folders and adds, renames and deletes
 * memories groups and folders. A folder is addressed by its index in MemoriesFolders' depth-first
 * order. FillMemoriesMenu numbers its menu commands by the same order, so command index k reaches
 * the k-th folder as long as the tree has not changed in between. Each addition and rename goes
 * through Announce, which tells the memories tree and then the Host. Edit and delete hold the
 * entry in a CHeldEntry across their modal dialogs and check that it is still selected before
 * acting.
 */
#include "mainwindow/win/FrameMemories.h"

#include "columns/ColumnGroup.h"
#include "columns/FeedItem.h"
#include "columns/FeedText.h"
#include "columns/MemoryFolder.h"
#include "columns/EntryLifetime.h"
#include "columns/HeldEntry.h"
#include "controls/MenuText.h"
#include "dialogs/win/MemoriesGroupNameDialog.h"
#include "dialogs/win/MemoriesNameDialog.h"
#include "resources/StringIds.h"
#include "foundation/DateTime.h"
#include "foundation/HtmlStripTags.h"
#include "foundation/TextHelpers.h"
#include "mainwindow/CommandRanges.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/ViewPane.h"
#include "mainwindow/win/FrameBrowserTabs.h"
#include "mainwindow/win/FrameItemCommands.h"
#include "mainwindow/win/MemoriesTreeView.h"

namespace {

// The memories folders below `group`, in tree order.
void CollectMemoriesFolders(const CColumnGroup& group, std::vector<CMemoryFolder*>& out) {
    // Depth first: a group's folders come in where the group stands, before its later siblings.
    // Entries that are neither folders nor groups are skipped.
    for (CTreeEntry* child : group.GetChildren()) {
        if (child->GetType() == ENTRY_MEMORY_FOLDER)
            out.push_back(static_cast<CMemoryFolder*>(child));
        else if (child->GetType() == ENTRY_GROUP)
            CollectMemoriesFolders(static_cast<const CColumnGroup&>(*child), out);
    }
}

// A title for a selection that came without one: its text, blanks collapsed, cut at a word.
std::string TitleFromSelection(const std::string& html) {
    std::string title = FeedText::HtmlToText(html);
    CollapseWhitespace(title);
    // The collapsed text is cut near 50 characters at a word boundary.
    TruncateAtWord(title, 50, true);
    return title;
}

} // namespace

std::vector<CMemoryFolder*> CFrameMemories::MemoriesFolders() const {
    std::vector<CMemoryFolder*> folders;
    CollectMemoriesFolders(m_sources.memories, folders);
    return folders;
}

// Item k gets id firstId + k, in folder order, up to kMaxMemoriesMenuEntries. With five folders
// and firstId 100 it appends ids 100 to 104 and returns 5.
int CFrameMemories::FillMemoriesMenu(HMENU menu, UINT firstId) const {
    int added = 0;
    for (const CMemoryFolder* folder : MemoriesFolders()) {
        if (added >= kMaxMemoriesMenuEntries)
            break;
        ::AppendMenuA(menu, MF_STRING, firstId + static_cast<UINT>(added),
                      LiteralMenuText(folder->GetTitle()).c_str());
        ++added;
    }
    return added;
}

bool CFrameMemories::CopyItemToMemories(const CFeedItem& item, const CTreeEntry* owner,
                                        int folderIndex) {
    const std::vector<CMemoryFolder*> folders = MemoriesFolders();
    // An index past the folder list, which may have shrunk since the menu was filled, stores
    // nothing and returns false.
    if (folderIndex < 0 || folderIndex >= static_cast<int>(folders.size()))
        return false;
    // A copy: keeping it marks it read, which must not touch the column's own item.
    CItemRef copy = item.Clone();
    if (owner && owner->GetType() == ENTRY_WEB_COLUMN) {
        // A web page's item carries the matched markup in its title: kept as text, cut short.
        std::string title = HTML::StripTags(copy->GetTitle());
        // Cut by length after the tags are stripped: an 80-character text keeps its first 50.
        if (title.size() > 50)
            title.resize(50);
        copy->SetTitle(title);
    }
    CMemoryFolder* folder = folders[static_cast<std::size_t>(folderIndex)];
    folder->AddItem(copy);
    Announce(HINT_MEMORY_ITEM_STORED, folder);
    return true;
}

void CFrameMemories::CopySelectionToMemories(int folderIndex) {
    const std::vector<CMemoryFolder*> folders = MemoriesFolders();
    if (folderIndex < 0 || folderIndex >= static_cast<int>(folders.size()))
        return;
    // Only the browser of the shown tab is read. An empty selection stores nothing, and the item
    // takes the page's title, its address and the current time.
    CBrowserHost& browser = m_sources.browsers.ShownBrowser();
    const std::string text = browser.GetSelectedText();
    if (text.empty())
        return;
    CItemRef item = MakeItem();
    item->SetTitle(browser.GetDocumentTitle());
    item->SetDescription(text);
    item->SetLink(browser.GetLocation());
    item->SetReceived(CurrentUnixTime());
    CMemoryFolder* folder = folders[static_cast<std::size_t>(folderIndex)];
    folder->AddItem(item);
    Announce(HINT_MEMORY_ITEM_STORED, folder);
}

LRESULT CFrameMemories::OnItemToMemoriesCommand(WORD, WORD id, HWND, bool&) {
    const DynamicCommand command = ClassifyDynamicCommand(id);
    // Other dynamic commands that reach this handler are ignored; command.index picks the folder.
    if (command.kind != DynamicCommandKind::ItemToMemories)
        return 0;
    CFeedItem* item = m_sources.items.SelectedItem();
    if (!item)
        return 0;
    CItemView* view = GetCurrentViewPane();
    // With no current view the owner is null, so the web-page title trimming is not done.
    CopyItemToMemories(*item, view ? view->FindColumnOfItem(item) : nullptr, command.index);
    return 0;
}

LRESULT CFrameMemories::OnSelectionToMemories(WORD, WORD id, HWND, bool&) {
    // The index is the command's offset from the first id: ID_SELECTION_TO_MEMORIES_FIRST + 2
    // picks the third folder.
    CopySelectionToMemories(static_cast<int>(id) - ID_SELECTION_TO_MEMORIES_FIRST);
    return 0;
}

LRESULT CFrameMemories::OnNewMemoriesColumnFrom(WORD, WORD id, HWND, bool&) {
    if (id == ID_MEMORIES_FROM_SELECTION)
        NewMemoriesColumnFromSelection();
    else
        NewMemoriesColumnFromItem();
    return 0;
}

void CFrameMemories::NewMemoriesColumnFromSelection() {
    CMemoriesNameDialog dialog;
    if (dialog.DoModal(m_host.FrameWindow()) != IDOK)
        return;
    auto* folder = new CMemoryFolder;
    // The folder is added and announced before the selection is read, so an empty selection still
    // leaves a new, empty folder.
    AddMemoriesEntry(folder, dialog.m_name, HINT_MEMORY_CHANNEL_ADDED);
    CBrowserHost& browser = m_sources.browsers.ShownBrowser();
    const std::string selection = browser.GetSelectedHtml();
    if (selection.empty())
        return; // an empty selection stores nothing
    CItemRef item = MakeItem();
    std::string title = browser.GetDocumentTitle();
    // A page with no title gets a title made from the selected markup instead.
    item->SetTitle(title.empty() ? TitleFromSelection(selection) : title);
    item->SetLink(browser.GetLocation());
    item->SetDescription(selection);
    item->SetReceived(CurrentUnixTime());
    folder->AddItem(item);
    Announce(HINT_MEMORY_ITEM_STORED, folder);
}

void CFrameMemories::NewMemoriesColumnFromItem() {
    CMemoriesNameDialog dialog;
    if (dialog.DoModal(m_host.FrameWindow()) != IDOK)
        return;
    auto* folder = new CMemoryFolder;
    AddMemoriesEntry(folder, dialog.m_name, HINT_MEMORY_CHANNEL_ADDED);
    const CFeedItem* selected = m_sources.items.SelectedItem();
    // With no selected item the new folder stays empty.
    if (!selected)
        return;
    // A copy: marking it kept must not touch the column's own item.
    folder->AddItem(selected->Clone());
    Announce(HINT_MEMORY_ITEM_STORED, folder);
}

void CFrameMemories::Announce(int hint, CTreeEntry* entry) {
    // The memories tree hears the hint before the Host is told the memories changed.
    m_sources.memoriesTree.OnEntryHint(hint, entry);
    m_host.MemoriesChanged();
}

// Memories: a group or a channel under the memories tree's selected group (else its root).

void CFrameMemories::AddMemoriesEntry(CTreeEntry* entry, const std::string& title, int hint) {
    // The new entry goes under the selected group only when that group is the memories root or
    // lies inside it; any other selection puts it under the root.
    CTreeEntry* selected = m_sources.memoriesTree.GetSelectedEntry();
    CColumnGroup* parent = &m_sources.memories;
    if (selected && selected->GetType() == ENTRY_GROUP &&
        (selected == &m_sources.memories || m_sources.memories.Contains(selected)))
        parent = static_cast<CColumnGroup*>(selected);
    // last starts at 0 and is handed to UpdateMaxId over the memories root; the new entry takes
    // one more than the value it leaves there, so 41 gives id 42. The id is set before the entry
    // joins its parent.
    std::uint32_t last = 0;
    m_sources.memories.UpdateMaxId(last);
    entry->SetId(static_cast<std::int32_t>(last + 1));
    entry->SetTitle(title);
    parent->AddChild(entry);
    Announce(hint, entry);
}

void CFrameMemories::NewMemoriesGroup() {
    CMemoriesGroupNameDialog dialog;
    if (dialog.DoModal(m_host.FrameWindow()) == IDOK)
        AddMemoriesEntry(new CColumnGroup, dialog.m_name, HINT_MEMORY_GROUP_ADDED);
}

void CFrameMemories::NewMemoriesChannel() {
    CMemoriesNameDialog dialog;
    if (dialog.DoModal(m_host.FrameWindow()) == IDOK)
        AddMemoriesEntry(new CMemoryFolder, dialog.m_name, HINT_MEMORY_CHANNEL_ADDED);
}

CTreeEntry* CFrameMemories::SelectedMemoriesEntry() const {
    CTreeEntry* entry = m_sources.memoriesTree.GetSelectedEntry();
    // The memories root itself and entries outside the memories give null, so neither can be
    // renamed or deleted.
    if (!entry || entry == &m_sources.memories || !m_sources.memories.Contains(entry))
        return nullptr;
    return entry;
}

void CFrameMemories::EditMemoriesEntry() {
    CHeldEntry held(SelectedMemoriesEntry());
    if (!held)
        return;
    CTreeEntry* entry = held.Get();
    const bool group = entry->GetType() == ENTRY_GROUP;
    std::string name;
    if (group) {
        CMemoriesGroupNameDialog dialog;
        // The dialog opens with the entry's own title filled in.
        dialog.m_name = entry->GetOwnTitle();
        if (dialog.DoModal(m_host.FrameWindow()) != IDOK)
            return;
        name = dialog.m_name;
    } else {
        CMemoriesNameDialog dialog;
        dialog.m_name = entry->GetOwnTitle();
        if (dialog.DoModal(m_host.FrameWindow()) != IDOK)
            return;
        name = dialog.m_name;
    }
    // The modal dialog can let the entry go or change the selection; either way the new name is
    // not applied.
    if (!held || SelectedMemoriesEntry() != entry)
        return;
    entry->SetTitle(name);
    Announce(group ? HINT_MEMORY_GROUP_RETITLED : HINT_MEMORY_CHANNEL_RETITLED, entry);
}

void CFrameMemories::DeleteMemoriesEntry() {
    CHeldEntry held(SelectedMemoriesEntry());
    if (!held)
        return;
    const bool group = held.Get()->GetType() == ENTRY_GROUP;
    // The selection is checked again after the question, for the same reason as in
    // EditMemoriesEntry.
    if (!m_host.AskDelete(group ? IDS_DELETE_GROUP_QUESTION : IDS_DELETE_FEED_QUESTION) || !held ||
        SelectedMemoriesEntry() != held.Get())
        return;
    CTreeEntry* entry = held.Get();
    // The removal hint goes out while the entry is still in the tree, before it is detached and
    // freed; the Host then shows what is left.
    m_host.BroadcastHint(group ? HINT_REMOVING_MEMORY_GROUP : HINT_REMOVING_MEMORY_CHANNEL, entry);
    if (auto* parent = dynamic_cast<CColumnGroup*>(entry->GetParent()))
        parent->RemoveChild(entry);
    CEntryLifetime::Free(entry);
    m_host.ShowAfterRelease();
}

LRESULT CFrameMemories::OnNewMemoriesGroup(WORD, WORD, HWND, bool&) {
    NewMemoriesGroup();
    return 0;
}

LRESULT CFrameMemories::OnNewMemoriesChannel(WORD, WORD, HWND, bool&) {
    NewMemoriesChannel();
    return 0;
}

LRESULT CFrameMemories::OnEditMemoriesEntry(WORD, WORD, HWND, bool&) {
    EditMemoriesEntry();
    return 0;
}

LRESULT CFrameMemories::OnDeleteMemoriesEntry(WORD, WORD, HWND, bool&) {
    DeleteMemoriesEntry();
    return 0;
}

// A posted message reaches the same deletion as the menu command.
LRESULT CFrameMemories::OnDeleteMemoriesEntryMessage(UINT, WPARAM, LPARAM, bool&) {
    DeleteMemoriesEntry();
    return 0;
}
