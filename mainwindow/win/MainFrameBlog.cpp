// The blog editor from the main frame: made once on first use, shown and hidden by "Blogger",
// opened with a title and a text, and the editor's shortcuts of the frame's key table run in
// it while it is shown and holds the focus.
#include "blog/BlogPosting.h"
#include "blog/BlogSettingsRules.h"
#include "blog/InsertHtml.h"
#include "blog/win/BlogTasks.h"
#include "columns/Settings.h"
#include "mainwindow/win/MainFrame.h"
#include "mainwindow/win/WindowPlacement.h"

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

CBlogEditorFrame& CMainFrame::BlogEditor() {
    if (!m_blogEditor) {
        m_blogEditor = std::make_unique<CBlogEditorFrame>(&m_blogBrowsers);
        WINDOWPLACEMENT placement = {};
        if (WindowPlacementFromString(g_Settings.bloggerPlacement, placement))
            m_blogEditor->SetSavedPlacement(placement);
        m_blogEditor->SetPlacementListener([this](const WINDOWPLACEMENT& saved) {
            g_Settings.bloggerPlacement = WindowPlacementToString(saved);
            UISetCheck(ID_TOOLS_BLOGGER, false);
        });
        m_blogEditor->CreateEditor();
    }
    return *m_blogEditor;
}

void CMainFrame::OpenBlogEditor(const std::string& title, const std::string& body) {
    const std::string& tool = g_Settings.blogger.tool;
    if (!tool.empty() && tool != kBlogToolBuiltIn) {
        HandToOutsideBlogTool(m_hWnd, title, body);
        return;
    }
    CBlogEditorFrame& editor = BlogEditor();
    editor.ShowEditor();
    editor.OfferPost(body, title);
    UISetCheck(ID_TOOLS_BLOGGER, true);
}

LRESULT CMainFrame::OnToolsBlogger(WORD, WORD, HWND, bool&) {
    CBlogEditorFrame& editor = BlogEditor();
    if (editor.IsEditorVisible()) {
        editor.HideEditor();
    } else {
        editor.ShowEditor();
        UISetCheck(ID_TOOLS_BLOGGER, true);
    }
    return 0;
}

LRESULT CMainFrame::OnBlogSelection(WORD, WORD, HWND, bool&) {
    // The shown page's selection as HTML, under the page's title; nothing selected, no post.
    CBrowserHost& browser = m_browser.ShownBrowser();
    const std::string html = browser.GetSelectedHtml();
    if (!html.empty())
        OpenBlogEditor(browser.GetDocumentTitle(), html);
    return 0;
}

LRESULT CMainFrame::OnBlogItem(WORD, WORD, HWND, bool&) {
    // The selected item's title as a link to it.
    if (const CFeedItem* item = m_itemCommands.SelectedItem())
        OpenBlogEditor(item->GetTitle(), BuildItemPostBody(item->GetTitle(), item->GetLink()));
    return 0;
}

LRESULT CMainFrame::OnBlogText(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    const char* title = reinterpret_cast<const char*>(wParam);
    const char* body = reinterpret_cast<const char*>(lParam);
    OpenBlogEditor(title ? title : "", body ? body : "");
    return 0;
}

LRESULT CMainFrame::OnBlogShortcut(WORD, WORD id, HWND, bool& handled) {
    const bool inEditor =
        m_blogEditor && m_blogEditor->IsEditorVisible() && m_blogEditor->HasFocusInside();
    if (id == ID_ACCEL_BOLD && !inEditor) {
        // Ctrl+B outside the editor brings it up.
        BlogEditor().ShowEditor();
        UISetCheck(ID_TOOLS_BLOGGER, true);
        return 0;
    }
    for (const BlogShortcut& shortcut : kBlogShortcuts) {
        if (shortcut.accelerator != id)
            continue;
        if (!inEditor)
            break;
        m_blogEditor->SendMessage(WM_COMMAND, MAKEWPARAM(shortcut.command, 0), 0);
        return 0;
    }
    // Not the editor's (or the editor is not in use): the frame's own meaning, if any.
    handled = false;
    return 0;
}
