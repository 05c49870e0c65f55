#pragma once
// The base of every property page shown in the program's property sheet: a modeless child
// dialog made from its own resource, with its list title and its help topic. The framework's
// dialog-init hook translates the page by its resource id before the page's own opening
// handler runs. A page's map ends with CHAIN_MSG_MAP(CSheetPage), which sends what the page
// left (a child's command, notification, draw or colour message) back to the control that
// caused it, so owner-drawn controls handle their own.
#include "controls/win/PropertySheetPage.h"
#include "framework/win/DialogImpl.h"

#include <string>
#include <vector>

class CSheetPage : public CPropertySheetPage, public CDialogImpl {
public:
    CSheetPage(int dialogId, int titleId, std::string helpTopic = std::string());

    // Copies the program settings into the page (sheets of settings call it on every page).
    virtual void ReadSettings() {}
    void OnHelp() override;
    // Every number field added (and enabled), then the page's own checks.
    bool CheckValues(bool report) override;
    HWND Create(HWND sheet) override;
    // From the page's resource.
    bool MeasureBeforeCreate(HWND sheet, SIZE& size) override;
    std::string GetTitle() const override { return m_title; }
    HWND GetPageWindow() const override { return m_hWnd; }
    const std::string& GetHelpTopic() const { return m_helpTopic; }

    BEGIN_MSG_MAP(CSheetPage)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

protected:
    // A field that takes a whole number in [minimum, maximum] on OK; it is not checked while
    // it is disabled. Its name in the message is the text of `labelId`, or with 0 the text
    // of the nearest label or button before it.
    void AddNumberField(int editId, int minimum, int maximum, int labelId = 0);
    // The page's further checks, as CheckValues.
    virtual bool CheckMoreValues(bool /*report*/) { return true; }
    // The field's name for a message.
    std::string FieldName(int editId, int labelId = 0) const;
    // With `report`, the message box and the focus on the field with its text selected;
    // always false.
    bool RefuseField(int editId, const std::string& message, bool report) const;

    void EnableItem(int id, bool enable) const;
    void CheckItem(int id, bool checked) const;
    bool IsItemChecked(int id) const;
    std::string ItemText(int id) const;
    void SetItemText(int id, const std::string& text) const;

private:
    struct NumberField {
        int editId;
        int minimum;
        int maximum;
        int labelId;
    };
    std::vector<NumberField> m_numberFields;
    std::string m_title;
    std::string m_helpTopic;
};
