/*
 * The search text lives in a function-static string, so it carries over from one opening of the
 * dialog to the next in the same run. Find stores the text, disables itself and starts the job
 * with the dialog's window, whose progress and status messages come back through the map. A 100 ms
 * timer polls the job until it stops running, then picks the end code from its fault and error
 * kind. Cancel stops the timer and abandons a started job.
 */
#include "dialogs/win/FeedSearchDialog.h"

#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/PageMappings.h"
#include "resources/DialogIds.h"
#include "resources/StringIds.h"

#include <commctrl.h>

namespace {
std::string& SearchText() {
    // Created on first use and empty until a Find stores its text.
    static std::string text;
    return text;
}
} // namespace

CFeedSearchDialog::CFeedSearchDialog(IFeedSearchRun& job)
    : CSimpleDialog(IDD_FEED_SEARCH), m_job(job) {}

const std::string& CFeedSearchDialog::LastSearchText() {
    return SearchText();
}

LRESULT CFeedSearchDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    // Over the main window, as every other dialog opens.
    PrepareWindow(true);
    SetItemText(IDC_SEARCH_TEXT, SearchText());
    // Each opening starts on all fields, matching the two check states set below.
    m_searchBy = 1;
    CheckItem(IDC_SEARCH_BY_SITE, false);
    CheckItem(IDC_SEARCH_ALL_FIELDS, true);
    ::SendDlgItemMessageA(m_hWnd, IDC_SEARCH_PROGRESS, PBM_SETRANGE32, 0, 100);
    ::SendDlgItemMessageA(m_hWnd, IDC_SEARCH_PROGRESS, PBM_SETPOS, 0, 0);
    return TRUE;
}

LRESULT CFeedSearchDialog::OnFind(WORD, WORD, HWND, bool&) {
    // A second Find while a job is started does nothing.
    if (m_started)
        return 0;
    SearchText() = ItemText(IDC_SEARCH_TEXT);
    // 0 searches by site, 1 all fields.
    m_searchBy = IsItemChecked(IDC_SEARCH_BY_SITE) ? 0 : 1;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), FALSE);
    m_started = m_job.Start(SearchText(), m_searchBy, m_hWnd);
    if (!m_started) {
        // Nothing runs, so nothing would ever end the dialog: say so and let Find be tried
        // again.
        AppMessageBox(m_hWnd, LoadUiString(IDS_SEARCH_NOT_STARTED), LoadUiString(IDS_ERROR_CAPTION),
                      MB_OK | MB_ICONEXCLAMATION);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), TRUE);
        return 0;
    }
    ::SetTimer(m_hWnd, kTimerId, 100, nullptr);
    return 0;
}

LRESULT CFeedSearchDialog::OnProgress(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    ::SendDlgItemMessageA(m_hWnd, IDC_SEARCH_PROGRESS, PBM_SETPOS,
                          static_cast<WPARAM>(ProgressPosition(static_cast<long long>(wParam),
                                                               static_cast<long long>(lParam))),
                          0);
    return 0;
}

LRESULT CFeedSearchDialog::OnStatus(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    std::string text;
    // 0 means request, 1 and 2 mean response, and 3 means parsing with a count; any other stage is
    // ignored and leaves the status and the bar as they were.
    switch (wParam) {
    case 0:
        text = LoadUiString(IDS_SEARCH_PROCESSING_REQUEST);
        break;
    case 1:
    case 2:
        text = LoadUiString(IDS_SEARCH_PROCESSING_RESPONSE);
        break;
    case 3: {
        // The format comes from the language file: only its one number is put in.
        const std::string format = LoadUiString(IDS_SEARCH_PARSING_RESPONSE);
        // Only the first "%d" is replaced: "Parsing %d" with lParam 12 gives "Parsing 12"; a
        // format without it is shown as it is.
        const size_t at = format.find("%d");
        text = at == std::string::npos
                   ? format
                   : format.substr(0, at) + std::to_string(static_cast<long>(lParam)) +
                         format.substr(at + 2);
        break;
    }
    default:
        return 0;
    }
    SetItemText(IDC_SEARCH_STATUS, text);
    ::SendDlgItemMessageA(m_hWnd, IDC_SEARCH_PROGRESS, PBM_SETPOS, 0, 0);
    return 0;
}

LRESULT CFeedSearchDialog::OnTimer(UINT, WPARAM wParam, LPARAM, bool& handled) {
    // Timers other than this one are passed on as not handled.
    if (wParam != kTimerId) {
        handled = false;
        return 0;
    }
    if (m_job.IsRunning())
        return 0;
    ::KillTimer(m_hWnd, kTimerId);
    const std::string fault = m_job.GetFaultText();
    // A fault is reported before any error kind, and ends the dialog with kFailed.
    if (!fault.empty()) {
        AppMessageBox(m_hWnd, fault, LoadUiString(IDS_POSTEVENT_ERROR),
                      MB_OK | MB_ICONEXCLAMATION);
        EndDialog(kFailed);
        return 0;
    }
    const int error = m_job.GetErrorKind();
    // Kind 1 shows the error-in-response text, 2 and 3 the empty-response text; any other kind
    // ends as found.
    if (error == 1 || error == 2 || error == 3) {
        AppMessageBox(
            m_hWnd,
            LoadUiString(error == 1 ? IDS_SEARCH_ERROR_IN_RESPONSE : IDS_SEARCH_RESPONSE_EMPTY),
            LoadUiString(IDS_SEARCH_RESULT), MB_OK | MB_ICONEXCLAMATION);
        EndDialog(kFailed);
        return 0;
    }
    EndDialog(kFound);
    return 0;
}

LRESULT CFeedSearchDialog::OnCancel(WORD, WORD, HWND, bool&) {
    ::KillTimer(m_hWnd, kTimerId);
    // A job that never started has nothing to abandon.
    if (m_started)
        m_job.Abandon();
    EndDialog(kCancelled);
    return 0;
}
