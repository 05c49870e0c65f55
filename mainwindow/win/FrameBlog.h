#pragma once
// The blog editor from the main window: made once on first use, shown and hidden by "Blogger",
// opened with a title and a text (or the text handed to the outside tool the settings name);
// the editor's shortcuts of the frame's key table typed in it run there as its own commands.
// It owns the editor and the browser pages it is given.
#include "blog/win/BlogEditorFrame.h"
#include "framework/win/MessageMap.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/win/BlogBrowserPane.h"
#include "resources/CommandIds.h"

#include <memory>
#include <string>

class CFrameBrowserTabs;
class CFrameItemCommands;

class CFrameBlog : public CMessageMap {
public:
    class Host {
    public:
        virtual HWND FrameWindow() const = 0;
        // "Blogger" checked or not in the menu and on the toolbar.
        virtual void CheckBlogger(bool shown) = 0;
        // Writes the settings file; false when it could not be written.
        virtual bool SaveSettings() = 0;
        virtual std::string SettingsFilePath() const = 0;

    protected:
        ~Host() = default;
    };

    CFrameBlog(Host& host, CFrameBrowserTabs& browser, CFrameItemCommands& items)
        : m_host(host), m_browser(browser), m_items(items) {}
    CFrameBlog(const CFrameBlog&) = delete;
    CFrameBlog& operator=(const CFrameBlog&) = delete;

    bool IsEditorShown() const { return m_editor && m_editor->IsEditorVisible(); }
    // The editor's window; none before it is first used.
    HWND EditorWindow() const { return m_editor ? m_editor->m_hWnd : nullptr; }
    // Into the editor, or to the outside blog tool when the settings name one.
    void OpenBlogEditor(const std::string& title, const std::string& body);
    // One of the editor's own commands, for a key typed in it; false when it is not shown.
    bool RunEditorCommand(int command);
    // At close: an editor still shown is saved where the user left it (a hidden one saved its
    // place as it hid).
    void StoreShownPlacement();

    BEGIN_MSG_MAP(CFrameBlog)
    MESSAGE_HANDLER(UWM_BLOGTEXT, OnBlogText)
    COMMAND_ID_HANDLER(ID_TOOLS_BLOGGER, OnToolsBlogger)
    COMMAND_ID_HANDLER(ID_BLOG_SELECTION, OnBlogSelection)
    COMMAND_ID_HANDLER(ID_ACCEL_BLOG_SELECTION, OnBlogSelection)
    COMMAND_ID_HANDLER(ID_BLOG_ITEM, OnBlogItem)
    COMMAND_RANGE_HANDLER(ID_ACCEL_SELECT_ALL, ID_ACCEL_CUT_SHIFT_DELETE, OnBlogShortcut)
    END_MSG_MAP()

private:
    // The editor is made on first use.
    CBlogEditorFrame& Editor();
    void ShowEditor();
    LRESULT OnToolsBlogger(WORD, WORD, HWND, bool&);
    LRESULT OnBlogText(UINT, WPARAM wParam, LPARAM lParam, bool&);
    LRESULT OnBlogSelection(WORD, WORD, HWND, bool&);
    LRESULT OnBlogItem(WORD, WORD, HWND, bool&);
    LRESULT OnBlogShortcut(WORD, WORD id, HWND, bool& handled);

    Host& m_host;
    CFrameBrowserTabs& m_browser;
    CFrameItemCommands& m_items;
    // The pages' maker outlives the editor.
    CBlogBrowserFactory m_browsers;
    std::unique_ptr<CBlogEditorFrame> m_editor;
};
