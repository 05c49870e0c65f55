// Dialogs driven by the test driver: data exchange both ways on an in-memory dialog (with a
// refused out-of-range integer), the modal result is the clicked button, modeless dialogs,
// and anchored resizing.
#include "framework/win/AnchorLayout.h"
#include "framework/win/DataExchange.h"
#include "framework/win/DialogDriver.h"
#include "framework/win/DialogImpl.h"
#include "framework/win/DialogTemplate.h"
#include "framework/win/MessageLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// IDs 100 to 106 name the settings controls. IDC_RETRY is a button whose id is returned as the
// modal result, like IDOK and IDCANCEL.
enum : WORD {
    IDC_NAME = 100,
    IDC_PERIOD = 101,
    IDC_ENABLED = 102,
    IDC_CHOICE_A = 103,
    IDC_CHOICE_B = 104,
    IDC_CHOICE_C = 105,
    IDC_OTHER = 106,
    IDC_RETRY = 7,
};

// WS_VISIBLE makes the dialog show as soon as it is created; both templates use this style.
const DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;

// The radio group runs from A, which carries WS_GROUP, up to the next control with WS_GROUP.
// DDX_RADIO counts its zero-based index within this group.
CDialogTemplate SettingsTemplate() {
    CDialogTemplate t(kDialogStyle, 0, 10, 10, 200, 140, "Settings", "MS Shell Dlg", 8);
    const DWORD child = WS_CHILD | WS_VISIBLE;
    t.AddControl(CDialogTemplate::Edit, IDC_NAME, child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                 7, 7, 120, 12, "");
    t.AddControl(CDialogTemplate::Edit, IDC_PERIOD, child | WS_BORDER | WS_TABSTOP, 7, 24, 50, 12,
                 "");
    t.AddControl(CDialogTemplate::Button, IDC_ENABLED, child | WS_TABSTOP | BS_AUTOCHECKBOX, 7, 41,
                 100, 10, "Enabled");
    t.AddControl(CDialogTemplate::Button, IDC_CHOICE_A,
                 child | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 7, 56, 60, 10, "A");
    t.AddControl(CDialogTemplate::Button, IDC_CHOICE_B, child | BS_AUTORADIOBUTTON, 7, 68, 60, 10,
                 "B");
    t.AddControl(CDialogTemplate::Button, IDC_CHOICE_C, child | BS_AUTORADIOBUTTON, 7, 80, 60, 10,
                 "C");
    // Not part of the group: a radio button after the next WS_GROUP.
    t.AddControl(CDialogTemplate::Button, IDC_OTHER,
                 child | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 80, 56, 60, 10, "Other");
    t.AddControl(CDialogTemplate::Button, IDOK, child | WS_TABSTOP | BS_DEFPUSHBUTTON, 30, 115, 50,
                 14, "OK");
    t.AddControl(CDialogTemplate::Button, IDCANCEL, child | WS_TABSTOP, 85, 115, 50, 14, "Cancel");
    // Retry has no button type style, so it is a plain push button that sends BN_CLICKED with its
    // id.
    t.AddControl(CDialogTemplate::Button, IDC_RETRY, child | WS_TABSTOP, 140, 115, 50, 14, "Retry");
    return t;
}

// Default member values are loaded into the controls at init and saved back only when OK passes
// data exchange. Cancel and Retry end the dialog without saving.
class CSettingsDialog : public CDialogImpl {
public:
    std::string m_name = "first name";
    int m_period = 30;
    bool m_enabled = true;
    // Zero-based index within the group starting at IDC_CHOICE_A. A value of 1 selects B, and
    // clicking C makes it 2.
    int m_choice = 1;
    // Counts OK clicks whose save was refused.
    int m_refusals = 0;

    BEGIN_MSG_MAP(CSettingsDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDOK, OnOK)
    COMMAND_ID_HANDLER(IDCANCEL, OnButton)
    COMMAND_ID_HANDLER(IDC_RETRY, OnButton)
    END_MSG_MAP()

    BEGIN_DDX_MAP(CSettingsDialog)
    DDX_TEXT(IDC_NAME, m_name)
    DDX_INT_RANGE(IDC_PERIOD, m_period, 1, 1440)
    DDX_CHECK(IDC_ENABLED, m_enabled)
    DDX_RADIO(IDC_CHOICE_A, m_choice)
    END_DDX_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
        // false loads members into controls, so the driver sees "first name", "30", Enabled
        // checked and B selected.
        DoDataExchange(false);
        return TRUE;
    }
    LRESULT OnOK(WORD, WORD id, HWND, bool&) {
        // true saves controls into members. On false the dialog stays open, and, as the test
        // checks, focus moves to the refused field.
        if (!DoDataExchange(true)) {
            ++m_refusals;
            return 0;
        }
        EndDialog(id);
        return 0;
    }
    // Cancel and Retry both end the dialog with their own id, without saving.
    LRESULT OnButton(WORD, WORD id, HWND, bool&) {
        EndDialog(id);
        return 0;
    }
};
} // namespace

TEST(Dialog, DataExchangeRoundTripsAndRefusesAnOutOfRangeInteger) {
    CDialogTemplate t = SettingsTemplate();
    CSettingsDialog dialog;
    // Each default is the opposite of what the test expects, so a driver callback that never ran
    // cannot pass.
    struct Seen {
        std::string name, period;
        bool enabled = false, a = true, b = false, c = true;
        bool stillOpen = false;
        int focus = 0;
    } seen;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        seen.name = d.Text(IDC_NAME);
        seen.period = d.Text(IDC_PERIOD);
        seen.enabled = d.IsChecked(IDC_ENABLED);
        seen.a = d.IsChecked(IDC_CHOICE_A);
        seen.b = d.IsChecked(IDC_CHOICE_B);
        seen.c = d.IsChecked(IDC_CHOICE_C);

        d.SetText(IDC_NAME, "second name");
        d.SetCheck(IDC_ENABLED, false);
        d.Click(IDC_CHOICE_C); // clears B, as a click does
        // 1441 is one above the 1440 limit of DDX_INT_RANGE, so the first OK is refused.
        d.SetText(IDC_PERIOD, "1441");
        d.Click(IDOK); // refused: the dialog stays and the period field has the focus
        seen.stillOpen = d.Exists() && ::IsWindowVisible(d.Hwnd());
        seen.focus = d.FocusId();
        // Surrounding spaces are accepted, as the " 42\t" case of IntegerParsing also shows.
        d.SetText(IDC_PERIOD, " 60 ");
        d.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModalIndirect(t.Get(), nullptr), IDOK);

    EXPECT_EQ(seen.name, "first name");
    EXPECT_EQ(seen.period, "30");
    EXPECT_TRUE(seen.enabled);
    EXPECT_FALSE(seen.a);
    EXPECT_TRUE(seen.b);
    EXPECT_FALSE(seen.c);
    EXPECT_TRUE(seen.stillOpen);
    EXPECT_EQ(seen.focus, IDC_PERIOD);
    EXPECT_EQ(dialog.m_refusals, 1);

    EXPECT_EQ(dialog.m_name, "second name");
    EXPECT_EQ(dialog.m_period, 60);
    EXPECT_FALSE(dialog.m_enabled);
    EXPECT_EQ(dialog.m_choice, 2);
    // After the modal dialog ends, the object no longer holds a window handle.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

namespace {
// IDC_ABSENT appears in the DDX map but not in the template.
enum : WORD { IDC_PORT = 110, IDC_KIND = 111, IDC_FEEDS = 112, IDC_STATE = 113, IDC_ABSENT = 999 };

// Uses a drop-down list combo, a list box and a three-state button, each exchanged as an index or
// a button state.
CDialogTemplate SelectionTemplate() {
    CDialogTemplate t(kDialogStyle, 0, 10, 10, 200, 140, "Selections", "MS Shell Dlg", 8);
    const DWORD child = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    t.AddControl(CDialogTemplate::Edit, IDC_PORT, child | WS_BORDER, 7, 7, 60, 12, "");
    t.AddControl(CDialogTemplate::ComboBox, IDC_KIND, child | CBS_DROPDOWNLIST | WS_VSCROLL, 7, 24,
                 100, 60, "");
    t.AddControl(CDialogTemplate::ListBox, IDC_FEEDS, child | WS_BORDER | LBS_NOTIFY, 7, 42, 100,
                 40, "");
    t.AddControl(CDialogTemplate::Button, IDC_STATE, child | BS_AUTO3STATE, 7, 86, 100, 10,
                 "State");
    t.AddControl(CDialogTemplate::Button, IDOK, child | BS_DEFPUSHBUTTON, 30, 115, 50, 14, "OK");
    t.AddControl(CDialogTemplate::Button, IDCANCEL, child, 85, 115, 50, 14, "Cancel");
    return t;
}

// The table names a control the dialog lacks between two it has.
class CSelectionDialog : public CDialogImpl {
public:
    // Above the int range and exactly at the range's upper limit. The test expects it loaded as
    // the text "4000000000".
    unsigned m_port = 4000000000u;
    // Loads as the combo's second entry, "Atom"; CB_GETCURSEL then reads 1.
    int m_kind = 1;
    // With only three entries, loading 7 leaves the list without a selection (LB_ERR).
    int m_feed = 7;  // past the list's entries
    // Not a button state; the test reads BST_UNCHECKED after loading it.
    int m_state = 5; // no button state
    // Stays "kept": an entry whose control is missing leaves its member unchanged.
    std::string m_absent = "kept";
    int m_refusals = 0;

    BEGIN_MSG_MAP(CSelectionDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDOK, OnOK)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    END_MSG_MAP()

    BEGIN_DDX_MAP(CSelectionDialog)
    DDX_UINT_RANGE(IDC_PORT, m_port, 1, 4000000000u)
    DDX_TEXT(IDC_ABSENT, m_absent)
    DDX_COMBO_INDEX(IDC_KIND, m_kind)
    DDX_LIST_INDEX(IDC_FEEDS, m_feed)
    DDX_CHECK(IDC_STATE, m_state)
    END_DDX_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
        // Entries are added before DoDataExchange(false), so the indexes being loaded already
        // exist.
        for (const char* text : {"RSS", "Atom", "Web"}) {
            SendDlgItemMessageA(m_hWnd, IDC_KIND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
            SendDlgItemMessageA(m_hWnd, IDC_FEEDS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        }
        DoDataExchange(false);
        return TRUE;
    }
    LRESULT OnOK(WORD, WORD id, HWND, bool&) {
        if (!DoDataExchange(true)) {
            ++m_refusals;
            return 0;
        }
        EndDialog(id);
        return 0;
    }
    LRESULT OnCancel(WORD, WORD id, HWND, bool&) {
        EndDialog(id);
        return 0;
    }
};
} // namespace

TEST(Dialog, DataExchangeOfSelectionsUnsignedValuesAndMissingControls) {
    CDialogTemplate t = SelectionTemplate();
    CSelectionDialog dialog;
    std::vector<int> missing;
    // The hook is called with the window and id for each map entry whose control is missing. The
    // returned previous hook is put back after the dialog ends.
    auto previous =
        CDataExchange::SetMissingControlHook([&](HWND, int id) { missing.push_back(id); });
    struct Seen {
        std::string port;
        LRESULT kind = -2, feed = -2, state = -2;
        int focusAfterRefusal = 0;
    } seen;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        seen.port = d.Text(IDC_PORT);
        seen.kind = ::SendMessageA(d.Item(IDC_KIND), CB_GETCURSEL, 0, 0);
        seen.feed = ::SendMessageA(d.Item(IDC_FEEDS), LB_GETCURSEL, 0, 0);
        seen.state = ::SendMessageA(d.Item(IDC_STATE), BM_GETCHECK, 0, 0);
        d.SetText(IDC_PORT, "-1"); // no sign in an unsigned value
        d.Click(IDOK);
        // The refused unsigned field takes the focus, as in the settings dialog.
        seen.focusAfterRefusal = d.FocusId();
        d.SetText(IDC_PORT, " 8080 ");
        ::SendMessageA(d.Item(IDC_KIND), CB_SETCURSEL, 2, 0);
        ::SendMessageA(d.Item(IDC_FEEDS), LB_SETCURSEL, 0, 0);
        // One click on the unchecked three-state box makes it checked, saved as BST_CHECKED.
        d.Click(IDC_STATE);
        d.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModalIndirect(t.Get(), nullptr), IDOK);
    CDataExchange::SetMissingControlHook(previous);

    EXPECT_EQ(seen.port, "4000000000");
    EXPECT_EQ(seen.kind, 1);
    EXPECT_EQ(seen.feed, LB_ERR); // an index past the entries selects nothing
    EXPECT_EQ(seen.state, BST_UNCHECKED);
    EXPECT_EQ(seen.focusAfterRefusal, IDC_PORT);
    EXPECT_EQ(dialog.m_refusals, 1);

    EXPECT_EQ(dialog.m_port, 8080u);
    EXPECT_EQ(dialog.m_kind, 2);
    EXPECT_EQ(dialog.m_feed, 0);
    EXPECT_EQ(dialog.m_state, BST_CHECKED);
    EXPECT_EQ(dialog.m_absent, "kept");
    // Reported by the load and the accepted save (the refused one stopped at the port before
    // reaching it); the entries after it still ran.
    EXPECT_EQ(missing, (std::vector<int>{IDC_ABSENT, IDC_ABSENT}));
}

// Surrounding whitespace is accepted. Any sign, empty text, an exponent and values above
// 4294967295 are refused. The value is checked only when parsing is accepted, since it starts at
// 12345.
TEST(Dialog, UnsignedParsing) {
    struct Case {
        const char* text;
        bool ok;
        unsigned value;
    } cases[] = {
        {"0", true, 0},           {" 4294967295 ", true, 4294967295u},
        {"4294967296", false, 0}, {"-1", false, 0},
        {"+1", false, 0},         {"", false, 0},
        {"1e3", false, 0},        {"99999999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        unsigned value = 12345;
        EXPECT_EQ(CDataExchange::ParseUInt(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

// Either sign is accepted; the range is that of a 32-bit int. The minimum is written as
// -2147483647 - 1 because 2147483648 does not fit an int literal.
TEST(Dialog, IntegerParsing) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"0", true, 0},
        {"-17", true, -17},
        {"+5", true, 5},
        {" 42\t", true, 42},
        {"", false, 0},
        {"-", false, 0},
        {"12a", false, 0},
        {"1 2", false, 0},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"-2147483648", true, -2147483647 - 1},
        {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        int value = -1;
        EXPECT_EQ(CDataExchange::ParseInt(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(Dialog, ModalDialogReturnsTheClickedButton) {
    // A fresh dialog and driver for each button, so each run starts from the default members.
    for (int button : {IDCANCEL, static_cast<int>(IDC_RETRY)}) {
        CDialogTemplate t = SettingsTemplate();
        CSettingsDialog dialog;
        CDialogDriver driver([&](CDialogDriver::Dialog& d) { d.Click(button); });
        EXPECT_EQ(dialog.DoModalIndirect(t.Get(), nullptr), button);
        // The driver saw exactly one dialog in each run.
        EXPECT_EQ(driver.DialogsSeen(), 1);
        EXPECT_EQ(dialog.m_name, "first name"); // nothing saved without OK
    }
}

namespace {
// Its OK handler throws something that is not a std::exception.
class CThrowingDialog : public CSettingsDialog {
public:
    BEGIN_MSG_MAP(CThrowingDialog)
    COMMAND_ID_HANDLER(IDOK, OnThrowingOK)
    CHAIN_MSG_MAP(CSettingsDialog)
    END_MSG_MAP()
    LRESULT OnThrowingOK(WORD, WORD, HWND, bool&) { throw 42; }
};
} // namespace

TEST(Dialog, ThrowingHandlerIsReportedAndTheDialogGoesOn) {
    CDialogTemplate t = SettingsTemplate();
    CThrowingDialog dialog;
    std::vector<HandlerFailure> failures;
    // Each failure is recorded through the hook, and the previous hook is restored once the dialog
    // ends.
    HandlerFailureHook previous =
        SetHandlerFailureHook([&](const HandlerFailure& f) { failures.push_back(f); });
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        d.Click(IDOK); // throws inside the dialog procedure
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModalIndirect(t.Get(), nullptr), IDCANCEL);
    SetHandlerFailureHook(previous);
    ASSERT_EQ(failures.size(), 1u);
    // The record names the message that was being handled. A thrown value that is not a
    // std::exception is reported as "unknown exception", and the dialog still ends on Cancel.
    EXPECT_EQ(failures[0].message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(failures[0].what, "unknown exception");
}

TEST(Dialog, EscapeEndsWithCancel) {
    CDialogTemplate t = SettingsTemplate();
    CSettingsDialog dialog;
    // The dialog manager turns Escape into an IDCANCEL command, which OnButton ends with IDCANCEL.
    CDialogDriver driver([&](CDialogDriver::Dialog& d) { d.PressEscape(); });
    EXPECT_EQ(dialog.DoModalIndirect(t.Get(), nullptr), IDCANCEL);
}

namespace {
// Created with new; OnFinalMessage sets the test's flag and deletes the object, so the flag must
// outlive the window.
class CModeless : public CDialogImpl {
public:
    bool* m_final;
    explicit CModeless(bool* final) : m_final(final) {}
    BEGIN_MSG_MAP(CModeless)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    END_MSG_MAP()
    LRESULT OnCancel(WORD, WORD, HWND, bool&) {
        // A modeless dialog ends by destroying its window rather than with EndDialog.
        DestroyWindow();
        return 0;
    }
    void OnFinalMessage(HWND) override {
        *m_final = true;
        delete this;
    }
};

// Passes each queued message to IsDialogMessageA for the one dialog, so Escape becomes IDCANCEL.
// The IsWindow check makes it return false once the dialog is gone.
class CDialogKeys : public CMessageFilter {
public:
    HWND dialog = nullptr;
    bool PreTranslateMessage(MSG* msg) override {
        return dialog && ::IsWindow(dialog) && ::IsDialogMessageA(dialog, msg);
    }
};
} // namespace

TEST(Dialog, ModelessDialogRunsInTheThreadLoopAndEndsItself) {
    CMessageLoop loop;
    CDialogKeys keys;
    loop.AddMessageFilter(&keys);
    CDialogTemplate t = SettingsTemplate();
    bool final = false;
    auto* dialog = new CModeless(&final);
    keys.dialog = dialog->CreateIndirect(t.Get(), nullptr);
    ASSERT_TRUE(keys.dialog);
    // FromHandle maps the dialog's window back to its object.
    EXPECT_EQ(CDialogImpl::FromHandle(keys.dialog), dialog);
    // Escape reaches the dialog through the loop's filter (the dialog manager's keys).
    ::PostMessageA(::GetDlgItem(keys.dialog, IDC_NAME), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    MSG msg;
    DWORD start = ::GetTickCount();
    // Pumps for at most 5000 ms, stopping as soon as the dialog's final message has run.
    while (!final && ::GetTickCount() - start < 5000) {
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A message the filter handled is not dispatched again.
            if (!loop.PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        ::Sleep(1);
    }
    EXPECT_TRUE(final);
}

// No filter is added by the test, yet Escape must end the dialog. The loop's key handling comes
// from the dialog itself.
TEST(Dialog, ModelessDialogGetsTheKeyboardWithoutAFilterOfItsOwn) {
    CMessageLoop loop;
    CDialogTemplate t = SettingsTemplate();
    bool final = false;
    auto* dialog = new CModeless(&final);
    HWND hwnd = dialog->CreateIndirect(t.Get(), nullptr);
    ASSERT_TRUE(hwnd);
    ::PostMessageA(::GetDlgItem(hwnd, IDC_NAME), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    MSG msg;
    DWORD start = ::GetTickCount();
    while (!final && ::GetTickCount() - start < 5000) {
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!loop.PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        ::Sleep(1);
    }
    EXPECT_TRUE(final);
    // The dialog's filter left the loop with it: other windows' keys pass untouched.
    HWND other = ::CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr,
                                   ::GetModuleHandleA(nullptr), nullptr);
    // Tab for an unrelated window: a false result means the loop no longer consumes it.
    MSG key = {other, WM_KEYDOWN, VK_TAB, 0x000F0001, 0, {0, 0}};
    EXPECT_FALSE(loop.PreTranslateMessage(&key));
    ::DestroyWindow(other);
}

namespace {
// A plug-in's settings page: its own dialog procedure, which keeps count of what reaches it.
struct PluginPageLog {
    int apps = 0;
    int commands = 0;
    int destroys = 0;
};
PluginPageLog g_pluginLog;

// A plain dialog procedure. WM_APP sets its result through DWLP_MSGRESULT and returns TRUE;
// WM_COMMAND counts only IDC_RETRY; WM_DESTROY is counted but returns FALSE.
INT_PTR CALLBACK PluginPageProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_APP:
        ++g_pluginLog.apps;
        ::SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, 11);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_RETRY)
            ++g_pluginLog.commands;
        return TRUE;
    case WM_DESTROY:
        ++g_pluginLog.destroys;
        return FALSE;
    default:
        return FALSE;
    }
}

// Handles only WM_APP + 1, answering 22. Every other message goes on to the adopted page's own
// procedure.
class CPluginSettingsHost : public CDialogImpl {
public:
    int ours = 0;
    std::string m_name = "from the column";
    BEGIN_MSG_MAP(CPluginSettingsHost)
    MESSAGE_HANDLER(WM_APP + 1, OnApp1)
    END_MSG_MAP()
    BEGIN_DDX_MAP(CPluginSettingsHost)
    DDX_TEXT(IDC_NAME, m_name)
    END_DDX_MAP()
    LRESULT OnApp1(UINT, WPARAM, LPARAM, bool&) {
        ++ours;
        return 22;
    }
};
} // namespace

TEST(Dialog, AdoptedDialogAnswersFirstAndLeavesTheRestToItsOwnProcedure) {
    // The log is global, so it is reset before counting.
    g_pluginLog = PluginPageLog();
    CDialogTemplate t = SettingsTemplate();
    // The page is created with its own procedure and not through CDialogImpl.
    HWND page = ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr), t.Get(), nullptr,
                                             PluginPageProc, 0);
    ASSERT_TRUE(page);
    {
        CPluginSettingsHost host;
        HWND plain = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr,
                                       ::GetModuleHandleA(nullptr), nullptr);
        EXPECT_FALSE(host.Adopt(plain)); // no dialog procedure to take over
        ::DestroyWindow(plain);

        ASSERT_TRUE(host.Adopt(page));
        EXPECT_TRUE(host.IsAdopted());
        EXPECT_EQ(CDialogImpl::FromHandle(page), &host);
        CPluginSettingsHost second;
        EXPECT_FALSE(second.Adopt(page)); // one of ours now

        EXPECT_EQ(::SendMessageA(page, WM_APP + 1, 0, 0), 22);
        EXPECT_EQ(::SendMessageA(page, WM_APP, 0, 0), 11); // the page's own answer
        ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_RETRY, BN_CLICKED), 0);
        EXPECT_EQ(host.ours, 1);
        EXPECT_EQ(g_pluginLog.apps, 1);
        EXPECT_EQ(g_pluginLog.commands, 1);

        // Data exchange works on the adopted page's controls.
        EXPECT_TRUE(host.DoDataExchange(false));
        EXPECT_EQ(CWindow(page).GetDlgItemText(IDC_NAME), "from the column");
        CWindow(page).SetDlgItemText(IDC_NAME, "typed in the page");
        EXPECT_TRUE(host.DoDataExchange(true));
        EXPECT_EQ(host.m_name, "typed in the page");

        // Disown returns the page's window; afterwards FromHandle finds no object for it.
        EXPECT_EQ(host.Disown(), page);
        EXPECT_EQ(CDialogImpl::FromHandle(page), nullptr);
        // PluginPageProc's default branch returns FALSE and sets no result, so SendMessage gives
        // 0.
        EXPECT_EQ(::SendMessageA(page, WM_APP + 1, 0, 0), 0); // ours no more
        EXPECT_EQ(host.ours, 1);

        // Adopted again, then the object goes first: the page lives on with its procedure.
        ASSERT_TRUE(host.Adopt(page));
    }
    // The host was destroyed while the page was still adopted. The page survives, and WM_APP still
    // reaches its own procedure, making 2 counted in all.
    ASSERT_TRUE(::IsWindow(page));
    EXPECT_EQ(::SendMessageA(page, WM_APP, 0, 0), 11);
    EXPECT_EQ(g_pluginLog.apps, 2);
    ::DestroyWindow(page);
    // WM_DESTROY reached the page's own procedure exactly once.
    EXPECT_EQ(g_pluginLog.destroys, 1);
}

// The size grows by 100 by 60. Right and Bottom shift the rectangle by (100, 60), giving {110, 80,
// 210, 110}. Left with Right stretches the right edge by 100. No anchors moves it by half the
// growth, (50, 30), giving {60, 50, 160, 80}.
TEST(AnchorLayout, EdgesFollowTheirAnchors) {
    RECT initial = {10, 20, 110, 50};
    SIZE from = {200, 100};
    SIZE to = {300, 160}; // 100 wider, 60 taller
    struct Case {
        unsigned anchors;
        RECT expected;
    } cases[] = {
        {AnchorTopLeft, {10, 20, 110, 50}},
        {AnchorLeft | AnchorRight | AnchorTop, {10, 20, 210, 50}},
        {AnchorRight | AnchorBottom, {110, 80, 210, 110}},
        {AnchorAll, {10, 20, 210, 110}},
        {0, {60, 50, 160, 80}},
    };
    for (const Case& c : cases) {
        RECT rc = AnchorRect(initial, from, to, c.anchors);
        EXPECT_EQ(rc.left, c.expected.left) << c.anchors;
        EXPECT_EQ(rc.top, c.expected.top) << c.anchors;
        EXPECT_EQ(rc.right, c.expected.right) << c.anchors;
        EXPECT_EQ(rc.bottom, c.expected.bottom) << c.anchors;
    }
    // Shrinking below the start never turns a stretched control inside out.
    RECT shrunk = AnchorRect(initial, from, SIZE{50, 100}, AnchorLeft | AnchorRight);
    EXPECT_EQ(shrunk.left, 10);
    EXPECT_GE(shrunk.right, shrunk.left);
}

namespace {
// Records the layout when the dialog opens and reapplies it on every WM_SIZE.
class CResizable : public CDialogImpl {
public:
    CAnchorLayout layout;
    BEGIN_MSG_MAP(CResizable)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInit)
    MESSAGE_HANDLER(WM_SIZE, OnSize)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    END_MSG_MAP()
    LRESULT OnInit(UINT, WPARAM, LPARAM, bool&) {
        // Init with the dialog window comes before the Add calls, which register each control with
        // its anchors.
        layout.Init(m_hWnd);
        layout.Add(IDC_NAME, AnchorLeft | AnchorRight | AnchorTop);
        layout.Add(IDOK, AnchorRight | AnchorBottom);
        return TRUE;
    }
    LRESULT OnSize(UINT, WPARAM, LPARAM, bool&) {
        // SetWindowPos sends WM_SIZE before it returns, so the driver reads the moved rectangles
        // right after resizing.
        layout.Apply();
        return 0;
    }
    LRESULT OnCancel(WORD, WORD, HWND, bool&) {
        EndDialog(IDCANCEL);
        return 0;
    }
};
} // namespace

TEST(AnchorLayout, ResizedDialogMovesItsControls) {
    CDialogTemplate t = SettingsTemplate();
    CResizable dialog;
    RECT nameBefore = {}, nameAfter = {}, okBefore = {}, okAfter = {};
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        nameBefore = CWindow(d.Item(IDC_NAME)).GetRectInParent();
        okBefore = CWindow(d.Item(IDOK)).GetRectInParent();
        RECT rc = CWindow(d.Hwnd()).GetWindowRect();
        ::SetWindowPos(d.Hwnd(), nullptr, 0, 0, rc.right - rc.left + 40, rc.bottom - rc.top + 30,
                       SWP_NOMOVE | SWP_NOZORDER);
        nameAfter = CWindow(d.Item(IDC_NAME)).GetRectInParent();
        okAfter = CWindow(d.Item(IDOK)).GetRectInParent();
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModalIndirect(t.Get(), nullptr), IDCANCEL);
    EXPECT_EQ(nameAfter.left, nameBefore.left);
    EXPECT_EQ(nameAfter.right - nameBefore.right, 40);
    EXPECT_EQ(okAfter.left - okBefore.left, 40);
    EXPECT_EQ(okAfter.top - okBefore.top, 30);
}
