#pragma once
// What the program's property sheet (CPropertySheetDlg) needs of a page. The sheet calls the
// page's hooks as the user moves between pages and ends the sheet; it does not own pages.
#include <windows.h>

#include <string>

class CPropertySheetPage {
public:
    virtual ~CPropertySheetPage() = default;
    virtual void OnOK() {}
    virtual void OnCancel() {}
    virtual void OnSetActive() {}
    // The sheet does not consult the answer.
    virtual bool OnKillActive() { return true; }
    // Asked before the page is left and before OK applies anything: false keeps the page in
    // front and the sheet open. With `report` the page says what is wrong and puts the focus
    // on the field; without it the page only answers.
    virtual bool CheckValues(bool /*report*/) { return true; }
    virtual void OnHelp() {}
    // Makes the page's window as a hidden child of the sheet. The sheet makes each page when it
    // is first shown, and at its opening only the pages it cannot measure otherwise.
    virtual HWND Create(HWND sheet) = 0;
    // The size the page's window will have, found without making it; false when only the made
    // page can tell.
    virtual bool MeasureBeforeCreate(HWND /*sheet*/, SIZE& /*size*/) { return false; }
    virtual std::string GetTitle() const = 0;
    virtual HWND GetPageWindow() const = 0;
};
