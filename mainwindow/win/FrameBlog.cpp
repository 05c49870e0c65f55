#include "mainwindow/win/FrameBlog.h"

#include "blog/BlogPosting.h"
#include "blog/BlogSettingsRules.h"
#include "blog/InsertHtml.h"
#include "blog/win/BlogTasks.h"
#include "columns/FeedItem.h"
#include "columns/Settings.h"
#include "foundation/Charset.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "framework/QuestionGate.h"
#include "mainwindow/KeyRouting.h"
#include "mainwindow/win/FrameBrowserTabs.h"
#include "mainwindow/win/FrameItemCommands.h"
#include "mainwindow/win/WindowPlacement.h"
#include "resources/StringIds.h"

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

// The title and body are UTF-8, the form the editor keeps an entry in.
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
    const std::string html = browser.GetSelectedHtml(true);
    if (!html.empty())
        OpenBlogEditor(browser.GetDocumentTitle(true), html);
    return 0;
}

LRESULT CFrameBlog::OnBlogItem(WORD, WORD, HWND, bool&) {
    // The selected item's title as a link to it.
    if (const CFeedItem* item = m_items.SelectedItem())
        OpenBlogEditor(CodePageToUtf8(item->GetTitle(), GetDisplayCharset()),
                       CodePageToUtf8(BuildItemPostBody(item->GetTitle(), item->GetLink()),
                                      GetDisplayCharset()));
    return 0;
}

LRESULT CFrameBlog::OnBlogText(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    const char* title = reinterpret_cast<const char*>(wParam);
    const char* body = reinterpret_cast<const char*>(lParam);
    // Texts of the feeds and pages the program shows, in their display code page.
    OpenBlogEditor(CodePageToUtf8(title ? title : "", GetDisplayCharset()),
                   CodePageToUtf8(body ? body : "", GetDisplayCharset()));
    return 0;
}

bool CFrameBlog::RunEditorCommand(int command) {
    if (!IsEditorShown())
        return false;
    m_editor->SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
    return true;
}

LRESULT CFrameBlog::OnBlogShortcut(WORD, WORD id, HWND, bool& handled) {
    // A key typed in the editor ran its command before it came here (RunEditorCommand); the
    // command sent while the editor holds the focus runs there too.
    if (IsEditorShown() && m_editor->HasFocusInside()) {
        if (const int command = EditorCommandFor(id)) {
            RunEditorCommand(command);
            return 0;
        }
    }
    // Ctrl+B brings the editor up; the other keys keep the frame's meaning, if any.
    if (id == ID_ACCEL_BOLD) {
        ShowEditor();
        return 0;
    }
    handled = false;
    return 0;
}
