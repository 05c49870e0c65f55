#pragma once
// The blog editor's post bar (dialog 346, one row in the editor's rebar): "Title", the title
// edit and the category box. Choosing "Load Categories" in the box asks the editor to reload
// the categories.
#include "framework/win/DialogImpl.h"
#include "resources/BlogIds.h"

#include <string>
#include <vector>

class CBlogPostBar : public CDialogImpl {
public:
    CBlogPostBar() : CDialogImpl(IDD_BLOG_POST_BAR) {}

    // A child of `parent` (the rebar); `editor` gets the reload command.
    HWND Create(HWND parent, HWND editor);

    // The title and category texts are UTF-8.
    std::string GetTitle();
    void SetTitle(const std::string& title);
    std::string GetCategory() const;
    // The box emptied and filled with the names; "Load Categories" first when it is empty.
    void FillCategories(const std::vector<std::string>& names);
    void EnableCategories(bool enable);
    bool TitleHasFocus() const;
    HWND GetTitleEdit() const { return GetDlgItem(IDC_BLOG_TITLE); }

    BEGIN_MSG_MAP(CBlogPostBar)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    MESSAGE_HANDLER(WM_SIZE, OnSize)
    COMMAND_HANDLER(IDC_BLOG_CATEGORY, CBN_SELCHANGE, OnCategorySelChange)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSize(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnCategorySelChange(WORD, WORD, HWND, bool&);

    HWND m_editor = nullptr;
    std::string m_title;
};
