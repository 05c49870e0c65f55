#include "mainwindow/win/FrameBlog.h"

#include "blog/BlogPosting.h"
#include "blog/BlogSettingsRules.h"
#include "blog/InsertHtml.h"
#include "blog/win/BlogTasks.h"
#include "columns/FeedItem.h"
#include "columns/Settings.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "framework/QuestionGate.h"
#include "mainwindow/win/FrameBrowserTabs.h"
#include "mainwindow/win/FrameItemCommands.h"
#include "mainwindow/win/WindowPlacement.h"
#include "resources/StringIds.h"

namespace {

struct BlogShortcut {
    int accelerator;
    int command;
};

// The frame's keys that are the editor's commands while it has the focus.
const BlogShortcut kBlogShortcuts[] = {
    {ID_ACCEL_SELECT_ALL, ID_BLOG_SELECT_ALL},
    {ID_ACCEL_BOLD, ID_BLOG_BOLD},
    {ID_ACCEL_INSERT_IMAGE, ID_BLOG_INSERT_IMAGE},
    {ID_ACCEL_ITALIC, ID_BLOG_ITALIC},
    {ID_ACCEL_PASTE_LINK, ID_BLOG_PASTE_LINK},
    {ID_ACCEL_ORDERED_LIST, ID_BLOG_ORDERED_LIST},
    {ID_ACCEL_POST, ID_BLOG_POST},
    {ID_ACCEL_BLOCK_QUOTE, ID_BLOG_BLOCK_QUOTE},
    {ID_ACCEL_INSERT_TABLE, ID_BLOG_INSERT_TABLE},
    {ID_ACCEL_UNDERLINE, ID_BLOG_UNDERLINE},
    {ID_ACCEL_CUT, ID_BLOG_CUT},
    {ID_ACCEL_CUT_SHIFT_DELETE, ID_BLOG_CUT},
    {ID_ACCEL_UNDO, ID_BLOG_UNDO},
};

} // namespace

CBlogEditorFrame& CFrameBlog::Editor() {
    if (!m_editor) {
        m_editor = std::make_unique<CBlogEditorFrame>(&m_browsers);
        WINDOWPLACEMENT placement = {};
        if (WindowPlacementFromString(g_Settings.bloggerPlacement, placement))
            m_editor->SetSavedPlacement(placement);
        m_editor->SetPlacementListener([this](const WINDOWPLACEMENT& saved) {
            g_Settings.bloggerPlacement = WindowPlacementToString(saved);
            m_host.CheckBlogger(false);
        });
        m_editor->SetSettingsListener([this] {
            // Written now, as Program Settings writes them: a crash later keeps the account.
            if (!m_host.SaveSettings())
                AppMessageBox(m_editor->m_hWnd,
                              LoadUiString(IDS_SETTINGS_NOT_SAVED) + m_host.SettingsFilePath(),
                              LoadUiString(IDS_ERROR_CAPTION), MB_OK | MB_ICONEXCLAMATION);
        });
        m_editor->CreateEditor();
    }
    return *m_editor;
}

void CFrameBlog::ShowEditor() {
    Editor().ShowEditor();
    m_host.CheckBlogger(true);
}

void CFrameBlog::StoreShownPlacement() {
    if (!IsEditorShown())
        return;
    const std::string editor = SavedWindowPlacement(*m_editor);
    if (!editor.empty())
        g_Settings.bloggerPlacement = editor;
}

void CFrameBlog::OpenBlogEditor(const std::string& title, const std::string& body) {
    const std::string& tool = g_Settings.blogger.tool;
    if (!tool.empty() && tool != kBlogToolBuiltIn) {
        HandToOutsideBlogTool(m_host.FrameWindow(), title, body);
        return;
    }
    // While a post is being sent (or another question is open) the editor's entry is what the
    // question is about: the new one is offered once it has been answered, so the post's end
    // (which empties the editor) and this entry cannot wipe each other.
    CQuestionGate::RunWhenClosed(m_host.FrameWindow(), [this, title, body] {
        CBlogEditorFrame& editor = Editor();
        editor.ShowEditor();
        editor.OfferPost(body, title);
        m_host.CheckBlogger(true);
    });
}

LRESULT CFrameBlog::OnToolsBlogger(WORD, WORD, HWND, bool&) {
    if (Editor().IsEditorVisible())
        m_editor->HideEditor();
    else
        ShowEditor();
    return 0;
}

LRESULT CFrameBlog::OnBlogSelection(WORD, WORD, HWND, bool&) {
    // The shown page's selection as HTML, under the page's title; nothing selected, no post.
    CBrowserHost& browser = m_browser.ShownBrowser();
    const std::string html = browser.GetSelectedHtml();
    if (!html.empty())
        OpenBlogEditor(browser.GetDocumentTitle(), html);
    return 0;
}

LRESULT CFrameBlog::OnBlogItem(WORD, WORD, HWND, bool&) {
    // The selected item's title as a link to it.
    if (const CFeedItem* item = m_items.SelectedItem())
        OpenBlogEditor(item->GetTitle(), BuildItemPostBody(item->GetTitle(), item->GetLink()));
    return 0;
}

LRESULT CFrameBlog::OnBlogText(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    const char* title = reinterpret_cast<const char*>(wParam);
    const char* body = reinterpret_cast<const char*>(lParam);
    OpenBlogEditor(title ? title : "", body ? body : "");
    return 0;
}

LRESULT CFrameBlog::OnBlogShortcut(WORD, WORD id, HWND, bool& handled) {
    const bool inEditor = IsEditorShown() && m_editor->HasFocusInside();
    if (id == ID_ACCEL_BOLD && !inEditor) {
        // Ctrl+B outside the editor brings it up.
        ShowEditor();
        return 0;
    }
    for (const BlogShortcut& shortcut : kBlogShortcuts) {
        if (shortcut.accelerator != id)
            continue;
        if (!inEditor)
            break;
        m_editor->SendMessage(WM_COMMAND, MAKEWPARAM(shortcut.command, 0), 0);
        return 0;
    }
    // Not the editor's (or the editor is not in use): the frame's own meaning, if any.
    handled = false;
    return 0;
}
