#pragma once
// The platform's property sheet, thinly wrapped: pages are our dialogs (translated by their
// page-template id when they open) and hear of the sheet's set-active, kill-active, apply,
// reset and help through virtual operations.
#include "framework/win/DialogImpl.h"

#include <prsht.h>

#include <string>
#include <vector>

class CPropertyPageImpl : public CDialogImpl {
public:
    // A page from its dialog resource; `title` replaces the template's caption on the tab.
    explicit CPropertyPageImpl(int dialogId, std::string title = std::string())
        : CDialogImpl(dialogId), m_title(std::move(title)) {}
    // A page from a template built in memory (kept alive by the caller while the sheet runs).
    void SetTemplate(const DLGTEMPLATE* pageTemplate) { m_template = pageTemplate; }
    void SetHelp(bool hasHelp) { m_hasHelp = hasHelp; }

    // False keeps the sheet from showing the page.
    virtual bool OnSetActive() { return true; }
    // False keeps the page (its data is not valid yet).
    virtual bool OnKillActive() { return true; }
    // OK or Apply: false keeps the sheet open on this page.
    virtual bool OnApply() { return true; }
    // Cancel.
    virtual void OnReset() {}
    virtual void OnHelp() {}

    // Enables the sheet's Apply button.
    void SetModified(bool modified = true) const;
    HPROPSHEETPAGE CreatePage();

protected:
    bool PreProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    std::string m_title;
    const DLGTEMPLATE* m_template = nullptr;
    bool m_hasHelp = false;
};

class CPropertySheet {
public:
    explicit CPropertySheet(std::string title = std::string()) : m_title(std::move(title)) {}
    void AddPage(CPropertyPageImpl& page) { m_pages.push_back(&page); }
    void SetActivePage(int index) { m_startPage = index; }
    // Positive after OK, 0 after Cancel, -1 when the sheet could not be shown.
    INT_PTR DoModal(HWND owner = ::GetActiveWindow());

private:
    std::string m_title;
    std::vector<CPropertyPageImpl*> m_pages;
    int m_startPage = 0;
};
