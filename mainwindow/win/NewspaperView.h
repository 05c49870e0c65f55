#pragma once
// The newspaper (one-panel) layout: every shown column of the selection on one page written
// into the body of "Theme\onepanel.html". Links open through the frame; a script column's
// form calls back through window.external ("OnCallOpenUrl", "ScriptAction").
#include "mainwindow/NewspaperPage.h"
#include "mainwindow/ShownEntries.h"
#include "mainwindow/win/BrowserHost.h"
#include "mainwindow/win/HintTarget.h"

#include <string>
#include <vector>

class CTreeEntry;

class CNewspaperView : public CBrowserHost, public CHintTarget {
public:
    static constexpr UINT_PTR kMarkReadTimer = 104;

    explicit CNewspaperView(HWND owner = nullptr);
    ~CNewspaperView() override;

    // The columns of the current selection, in order, and the selected entry itself.
    void SetShown(std::vector<CTreeEntry*> columns, CTreeEntry* selected);
    // A search's results: the page shows the items found (or the empty text), and its timer
    // marks those alone.
    void SetFound(std::vector<CTreeEntry*> columns, std::vector<CPageItem> found,
                  std::string emptyText);
    void Render();
    void OpenStartPage();
    void Suspend(bool on) { m_suspended = on; }
    // The page last built (also without an HTML document to put it in).
    const std::string& GetPage() const { return m_page; }
    void SetDataFolder(const std::string& folder) { m_folder = folder; }
    // The shown RSS and web columns marked read, announced to the owner in one hint 26.
    void MarkShownRead();
    // What the page shows and whether the timer will mark it read.
    const CShownEntries& GetShownState() const { return m_state; }
    // The page state is a holder of its own (columns about to be freed leave it; with
    // nothing left the timer stops).
    void ReleaseEntry(CTreeEntry*) override {}
    // The timer's work, also for tests: marks what is still shown when the timer was armed.
    void OnMarkReadTimer();
    // Restarts timer 104 when the settings' "mark_read" is on: after its seconds the shown
    // columns are marked read (the frame calls this for each new selection).
    void StartMarkReadTimer();
    void StopMarkReadTimer();
    bool IsMarkReadTimerRunning() const { return m_timerRunning; }
    // Hints 24 and 25 of the one shown column render the page again.
    void OnEntryHint(int code, CTreeEntry* entry) override;

    bool OnBeforeNavigate(const std::string& address) override;
    bool OnNewWindowFor(IDispatch** target) override;
    void OnCallOpenUrl(const std::string& address) override;
    void OnScriptAction() override;

private:
    static void CALLBACK OnTimer(HWND hwnd, UINT, UINT_PTR id, DWORD);

    void MarkRead(const std::vector<CTreeEntry*>& columns);
    // Marks what the page showed, and tells the frame at once of every column whose counts
    // changed.
    void MarkItemsRead(const std::vector<CPageItem>& items);
    void Announce(int code, const std::vector<CTreeEntry*>& columns);
    CShownEntries m_state;
    std::string m_page;
    std::string m_emptyText;
    std::string m_folder;
    bool m_suspended = false;
    bool m_timerRunning = false;
};
