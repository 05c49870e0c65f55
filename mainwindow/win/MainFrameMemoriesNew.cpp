// "New Memories Column" from the page selection or from the selected item: the channel-title
// dialog, a new memories channel, and in it an item made from the selection or the item.
#include "columns/FeedItem.h"
#include "columns/FeedText.h"
#include "columns/MemoryFolder.h"
#include "dialogs/win/MemoriesNameDialog.h"
#include "foundation/TextHelpers.h"
#include "foundation/DateTime.h"
#include "mainwindow/win/MainFrame.h"

namespace {

// A title for a selection that came without one: its text, blanks collapsed, cut at a word.
std::string TitleFromSelection(const std::string& html) {
    std::string title = FeedText::HtmlToText(html);
    CollapseWhitespace(title);
    TruncateAtWord(title, 50, true);
    return title;
}

} // namespace

LRESULT CMainFrame::OnNewMemoriesColumnFrom(WORD, WORD id, HWND, bool&) {
    if (id == ID_MEMORIES_FROM_SELECTION)
        NewMemoriesColumnFromSelection();
    else
        NewMemoriesColumnFromItem();
    return 0;
}

void CMainFrame::NewMemoriesColumnFromSelection() {
    CMemoriesNameDialog dialog;
    if (dialog.DoModal(m_hWnd) != IDOK)
        return;
    auto* folder = new CMemoryFolder;
    AddMemoriesEntry(folder, dialog.m_name, HINT_MEMORY_CHANNEL_ADDED);
    CBrowserHost& browser = ShownBrowser();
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
    m_memoriesTree.OnEntryHint(HINT_MEMORY_ITEM_STORED, folder);
}

void CMainFrame::NewMemoriesColumnFromItem() {
    CMemoriesNameDialog dialog;
    if (dialog.DoModal(m_hWnd) != IDOK)
        return;
    auto* folder = new CMemoryFolder;
    AddMemoriesEntry(folder, dialog.m_name, HINT_MEMORY_CHANNEL_ADDED);
    const CFeedItem* selected = SelectedItem();
    if (!selected)
        return;
    // A copy: marking it kept must not touch the column's own item.
    folder->AddItem(selected->Clone());
    m_memoriesTree.OnEntryHint(HINT_MEMORY_ITEM_STORED, folder);
}
