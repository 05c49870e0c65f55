/*
 * Free functions that drive the shared period and archive controls of a page through its window
 * handle. Show functions write stored values into the controls, and Read functions turn the
 * controls back into values. Check functions validate the controls and answer the offending
 * control's id together with a message. The Enable helpers keep dependent controls in step with
 * their radio or check box. The mapping between values and controls is left to ChoosePeriod,
 * StorePeriod, ChooseArchive and ArchiveDepthOf.
 */
#include "dialogs/win/UpdateControls.h"

#include "controls/win/LanguageTable.h"
#include "dialogs/FieldValues.h"
#include "dialogs/PageMappings.h"
#include "resources/DialogIds.h"
#include "resources/StringIds.h"

#include <string>

namespace {
void Enable(HWND page, int id, bool on) {
    ::EnableWindow(::GetDlgItem(page, id), on ? TRUE : FALSE);
}
bool Checked(HWND page, int id) {
    return ::IsDlgButtonChecked(page, id) == BST_CHECKED;
}

// Reads at most 255 chars; longer text is cut.
std::string Text(HWND page, int id) {
    char buffer[256] = {};
    ::GetDlgItemTextA(page, id, buffer, sizeof buffer);
    return buffer;
}

// The radio matching `radio` is checked and the other two are cleared.
void SetRadios(HWND page, PeriodRadio radio) {
    ::CheckDlgButton(page, IDC_UPDATE_EVERY, radio == PeriodRadio::Every ? BST_CHECKED : 0);
    ::CheckDlgButton(page, IDC_UPDATE_CUSTOM, radio == PeriodRadio::Custom ? BST_CHECKED : 0);
    ::CheckDlgButton(page, IDC_UPDATE_MANUAL, radio == PeriodRadio::Manual ? BST_CHECKED : 0);
}

void EnableForRadio(HWND page, PeriodRadio radio, bool pluginVariant) {
    Enable(page, IDC_UPDATE_LIST, radio == PeriodRadio::Every);
    Enable(page, IDC_UPDATE_CUSTOM_TEXT, radio == PeriodRadio::Custom);
    // The on-start box is touched only in the plug-in variant, and there it is enabled only with
    // Manual.
    if (pluginVariant)
        Enable(page, IDC_UPDATE_ON_START, radio == PeriodRadio::Manual);
}
} // namespace

namespace UpdateControls {

void FillPeriodList(HWND page) {
    HWND list = ::GetDlgItem(page, IDC_UPDATE_LIST);
    ::SendMessageA(list, CB_RESETCONTENT, 0, 0);
    // The string ids from IDS_PERIOD_10_MINUTES to IDS_PERIOD_WEEK are taken as one consecutive
    // run with one list entry each, so list indices follow id order.
    for (int id = IDS_PERIOD_10_MINUTES; id <= IDS_PERIOD_WEEK; ++id)
        ::SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadUiString(id).c_str()));
    ::SendMessageA(list, CB_SETCURSEL, 2, 0);
}

void ShowPeriod(HWND page, int period, bool pluginVariant) {
    const PeriodChoice choice = ChoosePeriod(period);
    SetRadios(page, choice.radio);
    // The list selection is set only for Every; otherwise the list keeps the selection
    // FillPeriodList made, so FillPeriodList must run first.
    if (choice.radio == PeriodRadio::Every)
        ::SendDlgItemMessageA(page, IDC_UPDATE_LIST, CB_SETCURSEL,
                              static_cast<WPARAM>(choice.listIndex), 0);
    Enable(page, IDC_UPDATE_LIST, choice.radio == PeriodRadio::Every);
    Enable(page, IDC_UPDATE_CUSTOM_TEXT, choice.radio == PeriodRadio::Custom);
    if (pluginVariant)
        Enable(page, IDC_UPDATE_ON_START, true);
    ::SetDlgItemTextA(page, IDC_UPDATE_CUSTOM_TEXT, choice.text.c_str());
}

void OnPeriodRadio(HWND page, int radioId, bool pluginVariant) {
    // Any id other than Every or Custom counts as Manual.
    const PeriodRadio radio = radioId == IDC_UPDATE_EVERY    ? PeriodRadio::Every
                              : radioId == IDC_UPDATE_CUSTOM ? PeriodRadio::Custom
                                                             : PeriodRadio::Manual;
    EnableForRadio(page, radio, pluginVariant);
}

int ReadPeriod(HWND page, int oldPeriod) {
    // Manual is tested first, then Every; if no radio is checked, the period is read from the
    // custom text.
    if (Checked(page, IDC_UPDATE_MANUAL))
        return StorePeriod(PeriodRadio::Manual, -1, std::string(), oldPeriod);
    if (Checked(page, IDC_UPDATE_EVERY)) {
        const int index =
            static_cast<int>(::SendDlgItemMessageA(page, IDC_UPDATE_LIST, CB_GETCURSEL, 0, 0));
        return StorePeriod(PeriodRadio::Every, index, std::string(), oldPeriod);
    }
    return StorePeriod(PeriodRadio::Custom, -1, Text(page, IDC_UPDATE_CUSTOM_TEXT), oldPeriod);
}

int CheckPeriod(HWND page, std::string& message) {
    int seconds = 0;
    // When Custom is not chosen, or ReadCustomPeriod accepts its text, there is nothing to report.
    if (!Checked(page, IDC_UPDATE_CUSTOM) ||
        ReadCustomPeriod(Text(page, IDC_UPDATE_CUSTOM_TEXT), seconds))
        return 0;
    message = FillNameMark(LoadUiString(IDS_FIELD_PERIOD),
                           FieldNameOfLabel(Text(page, IDC_UPDATE_CUSTOM)));
    return IDC_UPDATE_CUSTOM_TEXT;
}

void ShowArchive(HWND page, bool enabled, bool byRecords, int depth) {
    const ArchiveChoice choice = ChooseArchive(enabled, byRecords, depth);
    ::CheckDlgButton(page, IDC_ARCHIVE_ENABLE, enabled ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(page, IDC_ARCHIVE_BY_RECORDS, choice.radio == 0 ? BST_CHECKED : 0);
    ::CheckDlgButton(page, IDC_ARCHIVE_BY_DAYS, choice.radio == 1 ? BST_CHECKED : 0);
    ::SetDlgItemTextA(page, IDC_ARCHIVE_RECORDS, choice.recordsText.c_str());
    ::SetDlgItemTextA(page, IDC_ARCHIVE_DAYS, choice.daysText.c_str());
    // Enabling comes last, so the sub-controls follow the enable box even though both texts were
    // just written.
    EnableArchive(page, enabled);
}

void EnableArchive(HWND page, bool enabled) {
    for (int id :
         {IDC_ARCHIVE_BY_RECORDS, IDC_ARCHIVE_BY_DAYS, IDC_ARCHIVE_RECORDS, IDC_ARCHIVE_DAYS})
        Enable(page, id, enabled);
}

void ReadArchive(HWND page, bool& enabled, bool& byRecords, int& depth) {
    enabled = Checked(page, IDC_ARCHIVE_ENABLE);
    // The radio is -1 when neither one is checked, and byRecords is then false.
    const int radio = Checked(page, IDC_ARCHIVE_BY_RECORDS) ? 0
                      : Checked(page, IDC_ARCHIVE_BY_DAYS)  ? 1
                                                            : -1;
    byRecords = radio == 0;
    depth = ArchiveDepthOf(radio, Text(page, IDC_ARCHIVE_RECORDS), Text(page, IDC_ARCHIVE_DAYS));
}

int CheckArchive(HWND page, std::string& message) {
    if (!Checked(page, IDC_ARCHIVE_ENABLE))
        return 0;
    const bool byRecords = Checked(page, IDC_ARCHIVE_BY_RECORDS);
    // With archiving on but no radio checked, there is no count to check.
    if (!byRecords && !Checked(page, IDC_ARCHIVE_BY_DAYS))
        return 0;
    const int editId = byRecords ? IDC_ARCHIVE_RECORDS : IDC_ARCHIVE_DAYS;
    const int maximum = byRecords ? kMaxArchiveRecords : kMaxArchiveDays;
    int count = 0;
    // Counts run from 1 to the maximum. For example, with days checked and a text of 0, the check
    // fails, the message names the days radio's label with the range 1 to kMaxArchiveDays, and
    // IDC_ARCHIVE_DAYS is returned.
    if (ReadFieldNumber(Text(page, editId), 1, maximum, count))
        return 0;
    message = FieldRangeMessage(
        LoadUiString(IDS_FIELD_RANGE),
        FieldNameOfLabel(Text(page, byRecords ? IDC_ARCHIVE_BY_RECORDS : IDC_ARCHIVE_BY_DAYS)), 1,
        maximum);
    return editId;
}

} // namespace UpdateControls
