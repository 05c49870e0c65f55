// Keys before dispatch: first where the key belongs (mainwindow/KeyRouting.h): a key typed
// outside the frame's own panes is that window's own, and only the blog editor takes its own
// commands from the frame's table. Then the command bar's menu keys and the accelerators, then
// Tab, Enter and Space by where the focus is (ClassifyFrameKey, mainwindow/FrameKeys.h), then
// Ctrl+Tab and the shown page's own keys.
#include "mainwindow/win/MainFrame.h"

#include "columns/TreeEntry.h"
#include "framework/QuestionGate.h"
#include "mainwindow/EntryAddress.h"
#include "mainwindow/KeyRouting.h"

namespace {

bool IsWindowOrChild(HWND window, HWND focus) {
    return window && focus && (window == focus || ::IsChild(window, focus));
}

bool IsKeyMessage(const MSG& msg) {
    return msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
}

} // namespace

bool CMainFrame::PreTranslateMessage(MSG* msg) {
    // Typed outside the frame's window: a dialog, a property sheet or another window of the
    // program keeps its own keys (Tab, Enter, Esc, mnemonics, arrows, editing) and nothing of
    // the frame's runs, whether or not it disabled the frame; the editor takes only its own
    // commands.
    if (IsKeyMessage(*msg) && msg->hwnd && ::GetAncestor(msg->hwnd, GA_ROOT) != m_hWnd)
        return KeyTargetOf(msg->hwnd) == KeyTarget::BlogEditor && RunEditorKey(*msg);
    // A disabled frame is under a question: a key that still lands in it (the focus left there
    // by a window that was brought forward) belongs to no one and is dropped, so neither a pane
    // nor a command of the frame acts while the question waits for its answer.
    if (IsKeyMessage(*msg) && !IsWindowEnabled())
        return true;
    // The command bar hears every key and click of the frame's windows first: Alt, F10 and
    // the mnemonics work it as a menu bar; an accelerator wins over a mnemonic, and while the
    // bar is selected its keys are the bar's alone.
    MenuBarKey menuKey;
    if (m_cmdBar.IsWindow() && IsWindowOrChild(m_hWnd, msg->hwnd))
        menuKey = m_cmdBar.TrackMessage(*msg);
    if (!menuKey.selected && TranslateFrameAccelerators(msg))
        return true;
    if (m_cmdBar.IsWindow() && m_cmdBar.RunKey(menuKey))
        return true;
    // The address box types, pastes and takes Enter as any edit box does.
    if (m_addressBox.IsFocusInAddressBox())
        return false;
    // Tab, Enter and Space run frame commands (Enter opens a sheet) and wait, as the
    // accelerators do, while a question is on screen.
    if (msg->message == WM_KEYDOWN && !CQuestionGate::IsOpen() &&
        (msg->wParam == VK_TAB || msg->wParam == VK_RETURN || msg->wParam == VK_SPACE)) {
        FrameKeyContext context;
        context.focus = FocusedPane();
        context.threePanel = m_panes.Layout().IsThreePanel();
        context.browserTabCurrent = m_panes.Layout().IsBrowserTabCurrent();
        context.entrySelected = m_selected != nullptr;
        context.scriptColumnSelected = m_selected && m_selected->GetType() == ENTRY_SCRIPT_COLUMN;
        const FrameKeyAction action =
            ClassifyFrameKey(static_cast<unsigned>(msg->wParam), ::GetKeyState(VK_CONTROL) < 0,
                             ::GetKeyState(VK_SHIFT) < 0, context);
        if (RunKeyAction(action))
            return true;
    }
    // A field of the preview takes its editing keys through its browser, as the newspaper's
    // and the browser tabs' do below.
    if (IsKeyMessage(*msg) && m_preview.HasEditableFocus(msg->hwnd) &&
        m_preview.ForwardMessageToBrowser(msg))
        return true;
    // Ctrl+Tab, then the page's own keys (arrows, Page Down, Ctrl+A) in the newspaper or the
    // current browser tab.
    return m_browser.PreTranslateBrowserKeys(msg);
}

bool CMainFrame::TranslateFrameAccelerators(MSG* msg) {
    const int command = AcceleratorCommand(*msg);
    if (command == 0)
        return false;
    // The address box and a page's fields keep every key for their typing; the key goes on
    // to the field.
    if (!FrameCommandsRunIn(KeyTargetOf(msg->hwnd)))
        return false;
    // While a question is on screen its keys answer it: a frame command run from the box's
    // loop would change what it asks about (keypad "." deleting the very feed a "Replace it?"
    // is about).
    if (CQuestionGate::IsOpen())
        return false;
    return TranslateAccelerators(msg);
}

bool CMainFrame::RunEditorKey(const MSG& msg) {
    // Only the editor's own commands; every other key (Ctrl+N, Ctrl+Delete...) goes on to the
    // view that has the focus.
    const int command = EditorCommandFor(AcceleratorCommand(msg));
    return command != 0 && m_blog.RunEditorCommand(command);
}

KeyTarget CMainFrame::KeyTargetOf(HWND window) {
    if (!window)
        return KeyTarget::FramePane;
    const HWND root = ::GetAncestor(window, GA_ROOT);
    if (root == m_hWnd) {
        if (IsWindowOrChild(m_addressBox.AddressBox(), window) || IsInPageField(window))
            return KeyTarget::Field;
        // Any other box that takes a selection is typed in, not a pane.
        if (::SendMessageA(window, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
            return KeyTarget::Field;
        return KeyTarget::FramePane;
    }
    // The editor's own window; the dialogs and questions it opens are windows of their own.
    if (root == m_blog.EditorWindow())
        return KeyTarget::BlogEditor;
    return KeyTarget::OtherWindow;
}

bool CMainFrame::IsInPageField(HWND focus) {
    if (m_preview.HasEditableFocus(focus) || m_newspaper.HasEditableFocus(focus))
        return true;
    CBrowserTabView* tab = m_browser.CurrentBrowserTab();
    return tab && tab->HasEditableFocus(focus);
}

FramePane CMainFrame::FocusedPane() {
    const HWND focus = ::GetFocus();
    if (!focus || (focus != m_hWnd && !::IsChild(m_hWnd, focus)))
        return FramePane::Outside;
    if (IsInPageField(focus))
        return FramePane::PageField;
    if (IsWindowOrChild(m_feedsTree.m_hWnd, focus))
        return FramePane::FeedsTree;
    if (IsWindowOrChild(m_memoriesTree.m_hWnd, focus))
        return FramePane::MemoriesTree;
    if (IsWindowOrChild(m_itemList.m_hWnd, focus))
        return FramePane::ItemList;
    if (IsWindowOrChild(m_newspaper.GetHostWindow(), focus) ||
        IsWindowOrChild(m_preview.GetHostWindow(), focus))
        return FramePane::Page;
    // A browser tab's page keeps Tab, Enter and Space (Ctrl+Tab is taken after them).
    if (CBrowserTabView* tab = m_browser.CurrentBrowserTab();
        tab && IsWindowOrChild(tab->GetHostWindow(), focus))
        return FramePane::BrowserTab;
    return FramePane::Other;
}

bool CMainFrame::RunKeyAction(FrameKeyAction action) {
    switch (action) {
    case FrameKeyAction::None:
    case FrameKeyAction::NextViewTab: // the view tabs choose their next tab themselves
        return false;
    case FrameKeyAction::FocusFeedsTree:
        m_feedsTree.SetFocus();
        return true;
    case FrameKeyAction::FocusItemList:
    case FrameKeyAction::FocusPage:
        // A current browser tab hides the "Feeds" panes: its page is the one shown.
        if (CBrowserTabView* tab = m_browser.CurrentBrowserTab())
            ::SetFocus(tab->GetHostWindow());
        else if (action == FrameKeyAction::FocusItemList)
            m_itemList.SetFocus();
        else
            ::SetFocus(m_panes.Layout().IsThreePanel() ? m_preview.GetHostWindow()
                                                       : m_newspaper.GetHostWindow());
        return true;
    case FrameKeyAction::EditSelected:
        m_feedCommands.EditSelected();
        return true;
    case FrameKeyAction::OpenEntryPage:
        OpenEntryPage(m_selected);
        return true;
    case FrameKeyAction::NextUnreadColumn:
        m_leftPane.SelectUnreadColumnInShownTree(true);
        return true;
    case FrameKeyAction::PreviousUnreadColumn:
        m_leftPane.SelectUnreadColumnInShownTree(false);
        return true;
    case FrameKeyAction::Forward:
        SendMessage(WM_COMMAND, MAKEWPARAM(ID_GO_FORWARD, 0), 0);
        return true;
    case FrameKeyAction::Back:
        SendMessage(WM_COMMAND, MAKEWPARAM(ID_GO_BACK, 0), 0);
        return true;
    }
    return false;
}

void CMainFrame::OpenEntryPage(CTreeEntry* entry) {
    const std::string address = EntryPageAddress(entry);
    if (!address.empty())
        m_addressBox.OpenAddress(address);
}

LRESULT CMainFrame::OnTreeDoubleClick(int, NMHDR* header, bool& handled) {
    handled = false;
    if (!header || header->hwndFrom != m_feedsTree.GetTreeCtrl())
        return 0;
    // The click has selected the entry under the cursor.
    OpenEntryPage(m_selected);
    return 0;
}
