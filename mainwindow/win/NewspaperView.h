#pragma once
// The newspaper (one-panel) layout: every shown column of the selection on one page written
// into the body of "Theme\onepanel.html". Links open through the frame; a script column's
// form calls back through window.external ("OnCallOpenUrl", "ScriptAction").
#include "mainwindow/NewspaperPage.h"
#include "mainwindow/win/BrowserHost.h"

#include <string>
#include <vector>

class CTreeEntry;

class CNewspaperView : public CBrowserHost {
public:
    static constexpr UINT_PTR kMarkReadTimer = 104;

    explicit CNewspaperView(HWND owner = nullptr);

    // The columns of the current selection, in order, and the selected entry itself.
    void SetShown(std::vector<CTreeEntry*> columns, CTreeEntry* selected);
    void Render();
    void OpenStartPage();
    void Suspend(bool on) { m_suspended = on; }
    // The page last built (also without an HTML document to put it in).
    const std::string& GetPage() const { return m_page; }
    void SetDataFolder(const std::string& folder) { m_folder = folder; }
    // The shown RSS and web columns marked read; each is announced to the owner with hint 26.
    void MarkShownRead();

    bool OnBeforeNavigate(const std::string& address) override;
    bool OnNewWindow() override;
    void OnCallOpenUrl(const std::string& address) override;
    void OnScriptAction() override;

private:
    std::vector<CTreeEntry*> m_shown;
    CTreeEntry* m_selected = nullptr;
    std::string m_page;
    std::string m_folder;
    bool m_suspended = false;
};
