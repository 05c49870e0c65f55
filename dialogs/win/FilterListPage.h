#pragma once
// "Filters": the column's filter rules, one line each, with Add, Remove, Edit, Move Up and
// Move Down, for the RSS sheet and the web sheet alike. The page edits the sheet's copy of
// the rules (Cancel drops the edits): the RSS sheet's values, marked modified so that OK
// reports the column as changed, or the web sheet's copy of the column.
#include "dialogs/FeedColumnValues.h"
#include "dialogs/win/SheetPage.h"
#include "resources/DialogIds.h"

#include <memory>
#include <string>
#include <vector>

class CWebColumn;

class CFilterListPage : public CSheetPage {
public:
    explicit CFilterListPage(CFeedColumnValues& values, bool webColumnHelp = false);
    explicit CFilterListPage(CWebColumn& column);
    ~CFilterListPage() override;

    BEGIN_MSG_MAP(CFilterListPage)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDC_FILTERS_ADD, OnAdd)
    COMMAND_ID_HANDLER(IDC_FILTERS_REMOVE, OnRemove)
    COMMAND_ID_HANDLER(IDC_FILTERS_EDIT, OnEdit)
    COMMAND_HANDLER(IDC_FILTERS_LIST, LBN_DBLCLK, OnEdit)
    COMMAND_ID_HANDLER(IDC_FILTERS_UP, OnMove)
    COMMAND_ID_HANDLER(IDC_FILTERS_DOWN, OnMove)
    CHAIN_MSG_MAP(CSheetPage)
    END_MSG_MAP()

    // The list of rules the page edits, whichever kind of rule the column has.
    class CRules {
    public:
        virtual ~CRules() = default;
        virtual std::vector<std::string> Lines() const = 0;
        // A new rule at the end, or the rule at `index` changed, through the rule dialog
        // (over `owner`); false when the user cancelled it.
        virtual bool Add(HWND owner) = 0;
        virtual bool Edit(HWND owner, std::size_t index) = 0;
        virtual void Remove(std::size_t index) = 0;
        virtual void Swap(std::size_t a, std::size_t b) = 0;
    };

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnAdd(WORD, WORD, HWND, bool&);
    LRESULT OnRemove(WORD, WORD, HWND, bool&);
    LRESULT OnEdit(WORD, WORD, HWND, bool&);
    LRESULT OnMove(WORD, WORD id, HWND, bool&);
    int Selection() const;
    void Rebuild();

    std::unique_ptr<CRules> m_rules;
    std::size_t m_count = 0; // lines in the list box
};
