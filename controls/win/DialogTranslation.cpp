/*
 * Carries one dialog's translated texts. Read fills the caption and the control texts from a
 * `dialog` element, and Apply sets them on a live dialog, finding each control by its id.
 */
#include "controls/win/DialogTranslation.h"

#include "controls/win/LanguageTable.h"
#include "foundation/XmlNode.h"

void CDialogTranslation::Apply(HWND dialog) const {
    ::SetWindowTextA(dialog, m_caption.c_str());
    for (const auto& control : m_controls) {
        HWND item = ::GetDlgItem(dialog, control.first);
        if (item)
            ::SetWindowTextA(item, control.second.c_str());
    }
}

void CDialogTranslation::Read(const XML::Node& element) {
    m_caption = CLanguageTable::ReadText(element);
    const XML::ChildList* children = element.GetChildren();
    if (!children)
        return;
    for (const auto& child : *children) {
        if (child->GetName() != "control")
            continue;
        int id = CLanguageTable::ReadId(*child);
        // A control whose id reads as zero is skipped, and a repeated id keeps the later text.
        if (id)
            m_controls[id] = CLanguageTable::ReadText(*child);
    }
}
