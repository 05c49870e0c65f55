// The "Actions" pages of RSS and web columns: a check box enables its fields and stores the
// page's values at once, and the "..." button beside the file field puts the file chosen in the
// save dialog into the field and the values.
#include "columns/WebColumn.h"
#include "dialogs/FeedColumnValues.h"
#include "dialogs/win/ActionsPage.h"
#include "dialogs/win/WebActionsPage.h"
#include "framework/win/DialogDriver.h"
#include "resources/DialogIds.h"
#include "resources/WebEditorIds.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A click on a button of the page as the user makes it: a check box changes, the page hears.
void Click(HWND page, int id) {
    HWND item = ::GetDlgItem(page, id);
    ASSERT_NE(item, nullptr) << id;
    if ((::GetWindowLongPtrA(item, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX)
        ::CheckDlgButton(page, id, ::IsDlgButtonChecked(page, id) ? BST_UNCHECKED : BST_CHECKED);
    ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(item));
}

bool Enabled(HWND page, int id) {
    return ::IsWindowEnabled(::GetDlgItem(page, id)) != FALSE;
}

std::string Text(HWND page, int id) {
    char buffer[MAX_PATH] = {};
    ::GetDlgItemTextA(page, id, buffer, MAX_PATH);
    return buffer;
}

std::string Backslashed(std::string path) {
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// What a case reads back from where its page keeps the values.
struct Stored {
    bool autosave;
    bool callProgram;
    std::string autosaveFile;
};

} // namespace

TEST(UpdateActionsPage, ChecksEnableTheirFieldsAndBrowseFillsTheFile) {
    TestSupport::TempDir dir;
    const std::string chosen = Backslashed(dir.File("saved.xml"));
    CFeedColumnValues values;
    CWebColumn column;
    struct Case {
        const char* name;
        std::unique_ptr<CUpdateActionsPage> page;
        std::function<Stored()> stored;
        // The fields that follow the autosave box.
        std::vector<int> autosaveFields;
    };
    Case cases[2];
    cases[0] = {"feed",
                std::make_unique<CActionsPage>(values),
                [&] {
                    return Stored{values.autosave, values.callProgram, values.autosaveFile};
                },
                {IDC_ACTIONS_AUTOSAVE_FILE}};
    cases[1] = {
        "web",
        std::make_unique<CWebActionsPage>(column),
        [&] {
            return Stored{column.GetAutosave(), column.GetCallProgram(), column.GetAutosaveFile()};
        },
        {IDC_ACTIONS_AUTOSAVE_FILE, IDC_WEB_ACTIONS_ONLY_NEW}};

    HWND parent = ::CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                    nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(parent, nullptr);
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND page = c.page->Create(parent);
        ASSERT_NE(page, nullptr);
        c.page->OnSetActive();
        for (int id : c.autosaveFields)
            EXPECT_FALSE(Enabled(page, id)) << id;
        EXPECT_FALSE(Enabled(page, IDC_ACTIONS_PROGRAM));

        Click(page, IDC_ACTIONS_AUTOSAVE);
        for (int id : c.autosaveFields)
            EXPECT_TRUE(Enabled(page, id)) << id;
        EXPECT_TRUE(c.stored().autosave);
        Click(page, IDC_ACTIONS_CALL);
        EXPECT_TRUE(Enabled(page, IDC_ACTIONS_PROGRAM));
        EXPECT_TRUE(c.stored().callProgram);

        {
            CDialogDriver driver([&](CDialogDriver::Dialog& d) {
                // The name field: a combo box in the explorer layout, an edit in the older one.
                d.SetText(d.HasItem(0x47c) ? 0x47c : 0x480, chosen);
                d.Click(IDOK);
            });
            Click(page, IDC_ACTIONS_AUTOSAVE_BROWSE);
            EXPECT_EQ(driver.DialogsSeen(), 1);
        }
        EXPECT_EQ(
            ::lstrcmpiA(Backslashed(Text(page, IDC_ACTIONS_AUTOSAVE_FILE)).c_str(), chosen.c_str()),
            0);
        EXPECT_EQ(::lstrcmpiA(Backslashed(c.stored().autosaveFile).c_str(), chosen.c_str()), 0);
        // The checks made before browsing stay.
        EXPECT_TRUE(c.stored().autosave);
        EXPECT_TRUE(Enabled(page, IDC_ACTIONS_AUTOSAVE_FILE));

        Click(page, IDC_ACTIONS_AUTOSAVE);
        for (int id : c.autosaveFields)
            EXPECT_FALSE(Enabled(page, id)) << id;
        EXPECT_FALSE(c.stored().autosave);
        ::DestroyWindow(page);
    }
    ::DestroyWindow(parent);
}
