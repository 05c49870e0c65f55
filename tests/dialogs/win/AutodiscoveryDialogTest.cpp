// The autodiscovery question from its resource: the caller's text, the check box loaded from
// and stored into the dialog on OK and Cancel alike, and the button that ended it.
#include "dialogs/win/AutodiscoveryDialog.h"

#include "framework/win/DialogDriver.h"
#include "resources/DialogIds.h"

#include <gtest/gtest.h>

#include <cstdlib>

// MakeQuestion puts the url and the channel text into a fixed sentence exactly as given, so the
// "%s" in the url and the "%" and "&" in the name come out unchanged.
TEST(AutodiscoveryDialog, ShowsTheQuestionAndKeepsTheCheckBoxOnEitherButton) {
    const std::string question =
        CAutodiscoveryDialog::MakeQuestion("http://example.com/%s.xml", "News & 100%");
    EXPECT_EQ(question, "RSS url http://example.com/%s.xml \n found for channel News & 100% "
                        "\nDo you like to convert this column into RSS Column?");
    // Each case gives the button that ends the dialog and whether the box is unticked first.
    // continueAfter is the expected stored value: OK and Cancel both store the box, so an
    // untouched box gives true and an unticked one gives false.
    struct Case {
        int button;
        bool untick;
        bool continueAfter;
    };
    for (const Case& c : {Case{IDOK, false, true}, Case{IDCANCEL, true, false},
                          Case{IDCANCEL, false, true}, Case{IDOK, true, false}}) {
        std::string caption, text, box;
        bool checkedAtStart = false;
        // The callback runs while DoModal's window is up. It copies what is shown into locals
        // before clicking, so the values can be checked after DoModal returns.
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            caption = d.Caption();
            text = d.Text(IDC_AUTODISCOVERY_TEXT);
            box = d.Text(IDC_AUTODISCOVERY_CONTINUE);
            checkedAtStart = d.IsChecked(IDC_AUTODISCOVERY_CONTINUE);
            if (c.untick)
                d.Click(IDC_AUTODISCOVERY_CONTINUE);
            d.Click(c.button);
        });
        // Passing true must open the box ticked, which checkedAtStart confirms in every case.
        CAutodiscoveryDialog dialog(question, true);
        EXPECT_EQ(dialog.DoModal(nullptr), c.button);
        EXPECT_EQ(caption, "RSS Autodiscovery");
        EXPECT_EQ(text, question);
        EXPECT_EQ(box, "Continue autodiscovery for this web feed");
        EXPECT_TRUE(checkedAtStart);
        EXPECT_EQ(dialog.GetContinueAsking(), c.continueAfter);
    }
}

// The question stands in the middle of the window it is asked over.
TEST(AutodiscoveryDialog, OpensCentredOverItsOwner) {
    HWND owner = ::CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 100, 80, 700, 500,
                                   nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    RECT shown = {};
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        ::GetWindowRect(d.Hwnd(), &shown);
        d.Click(IDCANCEL);
    });
    CAutodiscoveryDialog dialog("Convert?", true);
    EXPECT_EQ(dialog.DoModal(owner), IDCANCEL);
    ::DestroyWindow(owner);
    // The owner spans x 100..800 and y 80..580, so its centre is (450, 330). One pixel is allowed
    // for the integer halving of both rectangles.
    EXPECT_LE(std::abs((shown.left + shown.right) / 2 - 450), 1);
    EXPECT_LE(std::abs((shown.top + shown.bottom) / 2 - 330), 1);
}
