#pragma once
// The base of the program's small modal dialogs: centred on the parent when asked, OK and
// Cancel drawn as image buttons (bitmap 270) where the visual-styles look is not in use, and
// a refusal on OK shown with the caption "Need more information".
#include "controls/win/ImageButton.h"
#include "framework/win/DialogImpl.h"

#include <array>
#include <string>

class CSimpleDialog : public CDialogImpl {
public:
    explicit CSimpleDialog(int dialogId) : CDialogImpl(dialogId) {}

protected:
    // Called from the opening handlers.
    void PrepareWindow(bool center);
    // The message by its string id, with the exclamation icon.
    void ShowRefusal(int messageId) const;
    std::string ItemText(int id) const;
    void SetItemText(int id, const std::string& text) const;
    bool IsItemChecked(int id) const;
    void CheckItem(int id, bool checked) const;

private:
    std::array<CImageButton, 2> m_buttons;
};
