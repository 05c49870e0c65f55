// The dialog-init hook: every dialog passes through it with its resource id once it is bound
// and before its own WM_INITDIALOG handler, so the handler's texts have the last word; without
// a hook the dialog keeps what its template says.
#include "framework/win/DialogDriver.h"
#include "framework/win/DialogImpl.h"
#include "framework/win/DialogTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Two static controls: one only the hook writes, and one the dialog's own init also writes.
constexpr int kLabel = 100;
constexpr int kOwnText = 101;

struct HookCall {
    int dialogId;
    bool bound; // the object was already reachable from the window
};
// The hook is a plain function with no context, so its calls are recorded in a global that each
// test clears.
std::vector<HookCall> g_calls;

// Records the dialog id and whether FromHandle already finds the dialog object, then overwrites
// the caption and both texts.
void RecordingHook(HWND dialog, int dialogId) {
    g_calls.push_back({dialogId, CDialogImpl::FromHandle(dialog) != nullptr});
    ::SetWindowTextA(dialog, "Hooked caption");
    ::SetDlgItemTextA(dialog, kLabel, "Hooked label");
    ::SetDlgItemTextA(dialog, kOwnText, "Hooked own text");
}

class CHookedDialog : public CDialogImpl {
public:
    explicit CHookedDialog(int id) : CDialogImpl(id) {}
    std::string m_ownTextAtInit;

    BEGIN_MSG_MAP(CHookedDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDOK, OnOK)
    END_MSG_MAP()

private:
    // Reads kOwnText before overwriting it, so the test can see what the hook left there.
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
        char text[64] = {};
        ::GetDlgItemTextA(m_hWnd, kOwnText, text, sizeof(text));
        m_ownTextAtInit = text;
        ::SetDlgItemTextA(m_hWnd, kOwnText, "Set by the dialog");
        return TRUE;
    }
    LRESULT OnOK(WORD, WORD, HWND, bool&) {
        EndDialog(IDOK);
        return 0;
    }
};

// The caption and both static texts differ from the hook's texts, so a test can tell which of them
// won.
CDialogTemplate MakeTemplate() {
    CDialogTemplate t(WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE, 0, 10, 10, 160, 60,
                      "Template caption", "MS Shell Dlg", 8);
    t.AddControl(CDialogTemplate::Static, kLabel, WS_CHILD | WS_VISIBLE, 7, 7, 140, 10,
                 "Template label");
    t.AddControl(CDialogTemplate::Static, kOwnText, WS_CHILD | WS_VISIBLE, 7, 20, 140, 10,
                 "Template own text");
    t.AddControl(CDialogTemplate::Button, IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 55, 40, 50, 14,
                 "OK");
    return t;
}

struct Seen {
    std::string caption, label, ownText;
};

// The driver reads the texts when the dialog shows, after both the hook and OnInitDialog, then
// clicks OK.
Seen RunDialog(CHookedDialog& dialog) {
    Seen seen;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        seen = {d.Caption(), d.Text(kLabel), d.Text(kOwnText)};
        d.Click(IDOK);
    });
    CDialogTemplate t = MakeTemplate();
    EXPECT_EQ(dialog.DoModalIndirect(t.Get(), nullptr), IDOK);
    return seen;
}
} // namespace

TEST(DialogInitHook, RunsWithTheDialogIdBeforeTheDialogsOwnInit) {
    g_calls.clear();
    // The hook is global, so it is reset right after the run; otherwise later dialogs would pass
    // through RecordingHook.
    SetDialogInitHook(RecordingHook);
    EXPECT_EQ(GetDialogInitHook(), &RecordingHook);
    CHookedDialog dialog(352);
    Seen seen = RunDialog(dialog);
    SetDialogInitHook(nullptr);

    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].dialogId, 352);
    EXPECT_TRUE(g_calls[0].bound);
    EXPECT_EQ(dialog.m_ownTextAtInit, "Hooked own text"); // the hook ran first
    EXPECT_EQ(seen.caption, "Hooked caption");
    EXPECT_EQ(seen.label, "Hooked label");
    EXPECT_EQ(seen.ownText, "Set by the dialog"); // the dialog's own init has the last word
}

TEST(DialogInitHook, WithoutAHookTheTemplateTextsStay) {
    g_calls.clear();
    // Any hook left by an earlier test is cleared explicitly.
    SetDialogInitHook(nullptr);
    CHookedDialog dialog(352);
    Seen seen = RunDialog(dialog);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(seen.caption, "Template caption");
    EXPECT_EQ(seen.label, "Template label");
    // Without a hook, OnInitDialog sees the template's text.
    EXPECT_EQ(dialog.m_ownTextAtInit, "Template own text");
}
