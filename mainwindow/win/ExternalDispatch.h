#pragma once
// The object a browser pane's page reaches as window.external, which is also the pane's sink
// for the browser's events (DWebBrowserEvents2): events arrive by their DISPIDs and go to the
// pane's handlers; every other DISPID is a call from the page, checked against the pane
// class's method table (names without regard to case, counts, types, no named arguments).
// The pane detaches itself when it goes, after which calls do nothing.
#include "framework/win/DispatchTable.h"

#include <oaidl.h>

#include <string>

// What a pane answers for its browser and its page's calls.
class CBrowserEventTarget {
public:
    virtual ~CBrowserEventTarget() = default;
    virtual void OnStatusText(const std::string&) {}
    virtual void OnTitleChange(const std::string&) {}
    // True cancels the navigation.
    virtual bool OnBeforeNavigate(const std::string&) { return false; }
    // True cancels the browser's own new window.
    virtual bool OnNewWindow() { return false; }
    // The same with the place where a pane may hand back a browser of its own for the new
    // window (null when the event carries none); the page then opens there.
    virtual bool OnNewWindowFor(IDispatch** /*target*/) { return OnNewWindow(); }
    virtual void OnDocumentComplete(const std::string&) {}
    virtual void OnCommandStateChange(long, bool) {}
    // The page called window.close(): true cancels the browser's own closing (the pane
    // closes itself instead).
    virtual bool OnWindowClosing() { return false; }
    // Calls from the page.
    virtual void OnCallOpenUrl(const std::string&) {}
    virtual void OnScriptAction() {}
    virtual void OnPostComment() {}
};

class CExternalDispatch : public CTableDispatch<CExternalDispatch> {
public:
    // The browser's event ids that are answered here.
    enum Event : DISPID {
        StatusTextChange = 102,
        CommandStateChange = 105,
        TitleChange = 113,
        BeforeNavigate2 = 250,
        NewWindow2 = 251,
        NavigateComplete2 = 252,
        DocumentComplete = 259,
        WindowClosing = 263,
    };

    CExternalDispatch(CBrowserEventTarget* target, const CDispatchTable<CExternalDispatch>& table)
        : m_target(target), m_table(table) {}
    void Detach() { m_target = nullptr; }
    CBrowserEventTarget* Target() const { return m_target; }

    // The tables of the two panes that take calls from their pages.
    static const CDispatchTable<CExternalDispatch>& NewspaperTable();
    static const CDispatchTable<CExternalDispatch>& PreviewTable();
    // A pane that takes no calls (the browser tabs).
    static const CDispatchTable<CExternalDispatch>& EmptyTable();

protected:
    const CDispatchTable<CExternalDispatch>& GetDispatchTable() const override { return m_table; }
    bool InvokeOther(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                     HRESULT& hr) override;
    void* QueryOtherInterface(REFIID iid) override;

private:
    CBrowserEventTarget* m_target;
    const CDispatchTable<CExternalDispatch>& m_table;
};
