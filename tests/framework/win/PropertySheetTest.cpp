// The platform property sheet with our pages: set-active, kill-active, apply (which may keep
// the sheet open), reset and help reach the pages; OK and Cancel end the sheet.
#include "framework/win/DataExchange.h"
#include "framework/win/DialogDriver.h"
#include "framework/win/DialogTemplate.h"
#include "framework/win/PropertySheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
// Log of page notifications, filled by every CNumberPage and read back by the tests.
std::vector<std::string> g_log;
const WORD IDC_VALUE = 100;

// A child dialog template with one edit control, shared by every page.
CDialogTemplate PageTemplate() {
    CDialogTemplate t(WS_CHILD | WS_CAPTION | DS_CONTROL, 0, 0, 0, 180, 80, "Page", "MS Shell Dlg",
                      8);
    t.AddControl(CDialogTemplate::Edit, IDC_VALUE, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP,
                 7, 7, 80, 12, "");
    return t;
}

// Page that logs each notification it gets and moves m_value to and from the edit, keeping it
// within 0 to 100.
class CNumberPage : public CPropertyPageImpl {
public:
    CNumberPage(std::string name, int value)
        : CPropertyPageImpl(0, name), m_name(name), m_value(value) {}
    std::string m_name;
    int m_value;
    bool m_refuseApply = false;

    BEGIN_MSG_MAP(CNumberPage)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInit)
    END_MSG_MAP()
    BEGIN_DDX_MAP(CNumberPage)
    DDX_INT_RANGE(IDC_VALUE, m_value, 0, 100)
    END_DDX_MAP()

    LRESULT OnInit(UINT, WPARAM, LPARAM, bool&) {
        g_log.push_back(m_name + " init");
        // Fills the edit from m_value when the page is created.
        DoDataExchange(false);
        return TRUE;
    }
    bool OnSetActive() override {
        g_log.push_back(m_name + " setactive");
        return true;
    }
    bool OnKillActive() override {
        g_log.push_back(m_name + " killactive");
        // Leaving the page reads the edit back into m_value; a false result from a failed exchange
        // keeps the page active.
        return DoDataExchange(true);
    }
    bool OnApply() override {
        g_log.push_back(m_name + " apply");
        // The first apply is refused and the flag cleared, so a second OK goes through; that is
        // why the log holds "second apply" twice.
        if (m_refuseApply) {
            m_refuseApply = false;
            return false;
        }
        return true;
    }
    void OnReset() override { g_log.push_back(m_name + " reset"); }
    void OnHelp() override { g_log.push_back(m_name + " help"); }
};

// The sheet's active page window, where the edit to type into lives.
HWND CurrentPage(HWND sheet) {
    return reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}
} // namespace

TEST(PropertySheet, PagesHearTheSheetAndOkAppliesThem) {
    g_log.clear();
    CDialogTemplate t = PageTemplate();
    CNumberPage first("first", 5), second("second", 7);
    first.SetTemplate(t.Get());
    second.SetTemplate(t.Get());
    second.SetHelp(true);
    second.m_refuseApply = true;
    CPropertySheet sheet("Sheet");
    sheet.AddPage(first);
    sheet.AddPage(second);
    std::string sheetCaption;
    bool stayedOpen = false;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        sheetCaption = d.Caption();
        ::SendMessageA(d.Hwnd(), PSM_SETCURSEL, 1, 0);
        ::SetDlgItemTextA(CurrentPage(d.Hwnd()), IDC_VALUE, "42");
        ::SendMessageA(d.Hwnd(), PSM_PRESSBUTTON, PSBTN_HELP, 0);
        ::SendMessageA(d.Hwnd(), PSM_PRESSBUTTON, PSBTN_OK, 0); // refused by the second page
        // Checks that the refused OK left the sheet open and visible.
        stayedOpen = ::IsWindow(d.Hwnd()) && ::IsWindowVisible(d.Hwnd());
        ::SendMessageA(d.Hwnd(), PSM_PRESSBUTTON, PSBTN_OK, 0);
    });
    INT_PTR result = sheet.DoModal(nullptr);
    EXPECT_GT(result, 0);
    EXPECT_TRUE(stayedOpen);
    // The 42 typed into the second page was read back into m_value before the sheet closed.
    EXPECT_EQ(second.m_value, 42);
    EXPECT_NE(sheetCaption.find("Sheet"), std::string::npos);
    auto has = [](const std::string& entry) {
        return std::find(g_log.begin(), g_log.end(), entry) != g_log.end();
    };
    EXPECT_TRUE(has("first init"));
    EXPECT_TRUE(has("first setactive"));
    EXPECT_TRUE(has("first killactive"));
    EXPECT_TRUE(has("second setactive"));
    EXPECT_TRUE(has("second help"));
    EXPECT_TRUE(has("first apply"));
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "second apply"), 2);
    // A sheet ended by OK does not reset its pages.
    EXPECT_FALSE(has("first reset"));
}

TEST(PropertySheet, CancelResetsThePages) {
    g_log.clear();
    CDialogTemplate t = PageTemplate();
    CNumberPage only("only", 1);
    only.SetTemplate(t.Get());
    CPropertySheet sheet("Cancel me");
    sheet.AddPage(only);
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        ::SetDlgItemTextA(CurrentPage(d.Hwnd()), IDC_VALUE, "9");
        ::SendMessageA(d.Hwnd(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    // Cancel ends the sheet with 0.
    EXPECT_EQ(sheet.DoModal(nullptr), 0);
    // The 9 typed in was never read back, so m_value keeps 1.
    EXPECT_EQ(only.m_value, 1);
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "only reset"), g_log.end());
    EXPECT_EQ(std::find(g_log.begin(), g_log.end(), "only apply"), g_log.end());
}
