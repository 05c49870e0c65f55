/*
 * Keeps the page's spin buttons in step with their number edits. AddSpin registers each pair and
 * its range, and also as a number field. SetSpinRanges hands the ranges to the controls once the
 * dialog exists. OnSpin moves the edit's value itself, one step per notification.
 */
#include "dialogs/win/SettingsPage.h"

#include "dialogs/PageMappings.h"

#include <string>

void CSettingsPage::AddSpin(int spinId, int editId, int minimum, int maximum) {
    AddNumberField(editId, minimum, maximum);
    m_spins.push_back(Spin{spinId, editId, minimum, maximum});
}

void CSettingsPage::SetSpinRanges() const {
    for (const Spin& spin : m_spins)
        ::SendDlgItemMessageA(m_hWnd, spin.spinId, UDM_SETRANGE32,
                              static_cast<WPARAM>(spin.minimum), spin.maximum);
}

int CSettingsPage::ItemNumber(int id) const {
    return LeadingInt(ItemText(id));
}

void CSettingsPage::SetItemNumber(int id, int value) const {
    SetItemText(id, std::to_string(value));
}

LRESULT CSettingsPage::OnSpin(int, NMHDR* header, bool& handled) {
    for (const Spin& spin : m_spins) {
        if (header->idFrom != static_cast<UINT_PTR>(spin.spinId))
            continue;
        const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
        // Only the sign of iDelta counts, so an accelerated spin still moves one step. SpinValue
        // gets the edit's leading number, the step and the range.
        const int delta = change->iDelta > 0 ? 1 : change->iDelta < 0 ? -1 : 0;
        SetItemNumber(spin.editId,
                      SpinValue(ItemNumber(spin.editId), delta, spin.minimum, spin.maximum));
        return 1; // we moved it ourselves
    }
    // A spin not registered here goes on to the chained handlers.
    handled = false;
    return 0;
}
