#include "mainwindow/win/FrameMemories.h"

#include "columns/ColumnGroup.h"
#include "columns/FeedItem.h"
#include "columns/FeedText.h"
#include "columns/MemoryFolder.h"
#include "dialogs/win/MemoriesNameDialog.h"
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
    TruncateAtWord(title, 50, true);
    return title;
}

} // namespace

std::vector<CMemoryFolder*> CFrameMemories::MemoriesFolders() const {
    std::vector<CMemoryFolder*> folders;
    CollectMemoriesFolders(m_sources.memories, folders);
    return folders;
}

int CFrameMemories::FillMemoriesMenu(HMENU menu, UINT firstId) const {
    int added = 0;
    for (const CMemoryFolder* folder : MemoriesFolders()) {
        if (added >= kMaxMemoriesMenuEntries)
            break;
        ::AppendMenuA(menu, MF_STRING, firstId + static_cast<UINT>(added),
                      folder->GetTitle().c_str());
        ++added;
    }
    return added;
}

bool CFrameMemories::CopyItemToMemories(const CFeedItem& item, const CTreeEntry* owner,
                                        int folderIndex) {
    const std::vector<CMemoryFolder*> folders = MemoriesFolders();
    if (folderIndex < 0 || folderIndex >= static_cast<int>(folders.size()))
        return false;
    // A copy: keeping it marks it read, which must not touch the column's own item.
    CItemRef copy = item.Clone();
    if (owner && owner->GetType() == ENTRY_WEB_COLUMN) {
        // A web page's item carries the matched markup in its title: kept as text, cut short.
        std::string title = HTML::StripTags(copy->GetTitle());
        if (title.size() > 50)
            title.resize(50);
        copy->SetTitle(title);
    }
    CMemoryFolder* folder = folders[static_cast<std::size_t>(folderIndex)];
    folder->AddItem(copy);
    m_sources.memoriesTree.OnEntryHint(HINT_MEMORY_ITEM_STORED, folder);
    return true;
}

void CFrameMemories::CopySelectionToMemories(int folderIndex) {
    const std::vector<CMemoryFolder*> folders = MemoriesFolders();
    if (folderIndex < 0 || folderIndex >= static_cast<int>(folders.size()))
        return;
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
    m_sources.memoriesTree.OnEntryHint(HINT_MEMORY_ITEM_STORED, folder);
}

LRESULT CFrameMemories::OnItemToMemoriesCommand(WORD, WORD id, HWND, bool&) {
    const DynamicCommand command = ClassifyDynamicCommand(id);
    if (command.kind != DynamicCommandKind::ItemToMemories)
        return 0;
    CFeedItem* item = m_sources.items.SelectedItem();
    if (!item)
        return 0;
    CItemView* view = GetCurrentViewPane();
    CopyItemToMemories(*item, view ? view->FindColumnOfItem(item) : nullptr, command.index);
    return 0;
}

LRESULT CFrameMemories::OnSelectionToMemories(WORD, WORD id, HWND, bool&) {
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
    m_host.AddMemoriesEntry(folder, dialog.m_name, HINT_MEMORY_CHANNEL_ADDED);
    CBrowserHost& browser = m_sources.browsers.ShownBrowser();
    const std::string selection = browser.GetSelectedHtml();
    if (selection.empty())
        return; // an empty selection stores nothing
    CItemRef item = MakeItem();
    std::string title = browser.GetDocumentTitle();
    item->SetTitle(title.empty() ? TitleFromSelection(selection) : title);
    item->SetLink(browser.GetLocation());
    item->SetDescription(selection);
    item->SetReceived(CurrentUnixTime());
    folder->AddItem(item);
    m_sources.memoriesTree.OnEntryHint(HINT_MEMORY_ITEM_STORED, folder);
}

void CFrameMemories::NewMemoriesColumnFromItem() {
    CMemoriesNameDialog dialog;
    if (dialog.DoModal(m_host.FrameWindow()) != IDOK)
        return;
    auto* folder = new CMemoryFolder;
    m_host.AddMemoriesEntry(folder, dialog.m_name, HINT_MEMORY_CHANNEL_ADDED);
    const CFeedItem* selected = m_sources.items.SelectedItem();
    if (!selected)
        return;
    // A copy: marking it kept must not touch the column's own item.
    folder->AddItem(selected->Clone());
    m_sources.memoriesTree.OnEntryHint(HINT_MEMORY_ITEM_STORED, folder);
}
