#pragma once
// The program's own property sheet: a modal dialog built from a small template in memory,
// with a list of page titles at the left, the current page beside it, two etched separator
// lines and "OK", "Cancel" and "&Help" at the bottom right. OK reaches every page that was
// shown (in page order) and nothing else; so does Cancel.
#include "controls/win/EtchedLine.h"
#include "controls/win/ImageButton.h"
#include "controls/win/PropertySheetPage.h"
#include "framework/win/DialogImpl.h"

#include <array>
#include <string>
#include <vector>

constexpr int kSheetHelpId = 243;
constexpr int kSheetListId = 5000;

class CPropertySheetDlg : public CDialogImpl {
public:
    CPropertySheetDlg();
    ~CPropertySheetDlg() override;

    void AddPage(CPropertySheetPage* page);
    void SetTitle(const std::string& title) { m_title = title; }
    // 1 for OK, 2 for Cancel (-1 when the dialog could not be made).
    INT_PTR DoModal(HWND owner = ::GetActiveWindow());
    void SetActivePage(int index);
    int GetActiveIndex() const { return m_current; }
    bool IsVisited(int index) const;
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    // The largest page size (width, height of at least 10) after the dialog opened.
    SIZE GetPageMinimum() const { return m_pageMinimum; }

    BEGIN_MSG_MAP(CPropertySheetDlg)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDOK, OnOK)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    COMMAND_ID_HANDLER(kSheetHelpId, OnHelp)
    COMMAND_HANDLER(kSheetListId, LBN_SELCHANGE, OnListSelection)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnOK(WORD, WORD, HWND, bool&);
    LRESULT OnCancel(WORD, WORD, HWND, bool&);
    LRESULT OnHelp(WORD, WORD, HWND, bool&);
    LRESULT OnListSelection(WORD, WORD, HWND, bool&);
    void UpdateLayout();
    CPropertySheetPage* Current() const;
    // The page's window, made (hidden) the first time it is asked for.
    HWND MakePage(size_t index);

    std::string m_title;
    std::array<CImageButton, 3> m_imageButtons;
    SIZE m_pageMinimum = {0, 10};
    int m_listWidth = 0; // what the longest page title needs
    int m_pageLeft = 0;
    HWND m_ok = nullptr, m_cancel = nullptr, m_help = nullptr, m_list = nullptr;
    std::vector<CPropertySheetPage*> m_pages;
    std::vector<bool> m_visited;
    std::vector<bool> m_made;
    int m_current = 0;
    HFONT m_font;
    CEtchedLine m_verticalLine;
    CEtchedLine m_horizontalLine;
};
