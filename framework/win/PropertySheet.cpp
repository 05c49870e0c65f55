/*
 * Wraps the platform's property sheet around page objects. DoModal turns each added page into a
 * platform page with CreatePage and then runs the sheet modally. While it runs, each page answers
 * the sheet's notifications through PreProcessMessage, which passes them to the page's virtual
 * hooks and turns their bool results into the sheet's return codes. A page reports edits to the
 * sheet with SetModified.
 */
#include "framework/win/PropertySheet.h"

#include "framework/QuestionGate.h"

void CPropertyPageImpl::SetModified(bool modified) const {
    // A page's parent window is its sheet, so the change notice goes there, with the page's own
    // handle so the sheet knows which page is modified.
    HWND sheet = ::GetParent(m_hWnd);
    if (sheet)
        ::SendMessageA(sheet, modified ? PSM_CHANGED : PSM_UNCHANGED,
                       reinterpret_cast<WPARAM>(m_hWnd), 0);
}

HPROPSHEETPAGE CPropertyPageImpl::CreatePage() {
    PROPSHEETPAGEA page = {};
    page.dwSize = sizeof(page);
    page.dwFlags = PSP_DEFAULT;
    page.hInstance = ::GetModuleHandleA(nullptr);
    // A template built in memory takes priority over the dialog resource id.
    if (m_template) {
        page.dwFlags |= PSP_DLGINDIRECT;
        page.pResource = m_template;
    } else {
        page.pszTemplate = MAKEINTRESOURCEA(m_dialogId);
    }
    if (!m_title.empty()) {
        page.dwFlags |= PSP_USETITLE;
        page.pszTitle = m_title.c_str();
    }
    if (m_hasHelp)
        page.dwFlags |= PSP_HASHELP;
    page.pfnDlgProc = PageDialogProc;
    // The platform hands this lParam back to the dialog procedure inside the page structure when
    // the page is created, which is how the page object is tied to its window.
    page.lParam = reinterpret_cast<LPARAM>(this);
    return ::CreatePropertySheetPageA(&page);
}

bool CPropertyPageImpl::PreProcessMessage(UINT msg, WPARAM, LPARAM lParam, LRESULT& result) {
    if (msg != WM_NOTIFY || !lParam)
        return false;
    auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Only notifications from this page's own sheet are taken; other notifications go on to normal
    // dialog handling.
    if (header->hwndFrom != ::GetParent(m_hWnd))
        return false;
    switch (header->code) {
    case PSN_SETACTIVE:
        // The sheet reads 0 as accepting activation and -1 as refusing it.
        result = OnSetActive() ? 0 : -1;
        return true;
    case PSN_KILLACTIVE:
        // Here the meaning is inverted: TRUE keeps the page active, and FALSE lets the user leave
        // it.
        result = OnKillActive() ? FALSE : TRUE;
        return true;
    case PSN_APPLY:
        result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        return true;
    case PSN_RESET:
        OnReset();
        result = 0;
        return true;
    case PSN_HELP:
        OnHelp();
        result = 0;
        return true;
    default:
        return false;
    }
}

INT_PTR CPropertySheet::DoModal(HWND owner) {
    std::vector<HPROPSHEETPAGE> pages;
    for (CPropertyPageImpl* page : m_pages) {
        HPROPSHEETPAGE handle = page->CreatePage();
        // Pages that are already made are not owned by any sheet yet, so they are destroyed here
        // before giving up.
        if (!handle) {
            for (HPROPSHEETPAGE made : pages)
                ::DestroyPropertySheetPage(made);
            return -1;
        }
        pages.push_back(handle);
    }
    if (pages.empty())
        return -1;
    PROPSHEETHEADERA header = {};
    header.dwSize = sizeof(header);
    header.dwFlags = PSH_NOCONTEXTHELP;
    header.hwndParent = owner;
    header.hInstance = ::GetModuleHandleA(nullptr);
    header.pszCaption = m_title.c_str();
    header.nPages = static_cast<UINT>(pages.size());
    // An out-of-range start page falls back to the first page. For example, with 3 pages, a start
    // page of 5 or -1 opens on page 0.
    header.nStartPage =
        m_startPage >= 0 && m_startPage < static_cast<int>(pages.size()) ? m_startPage : 0;
    header.phpage = pages.data();
    // A modal dialog is a question like any other (framework/QuestionGate.h).
    CQuestionGate::Scope question;
    return ::PropertySheetA(&header);
}
