// The insertion dialogs and Blog Settings, driven as a user would: what the fields hold when
// they open, what OK hands back, and the settings' defaults and checks.
#include "blog/win/BlogSettingsDialog.h"
#include "blog/win/InsertImageDialog.h"
#include "blog/win/InsertLinkDialog.h"
#include "blog/win/InsertTableDialog.h"
#include "framework/win/DialogDriver.h"
#include "tests/controls/win/ScreenShot.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A picture for review once the dialog has painted itself.
void Shot(HWND dialog, const char* name) {
    // A dialog that is still being set up may not be on screen yet, so it is shown first; the
    // redraw with RDW_UPDATENOW then paints it and all its controls at once, before the capture.
    if (!::IsWindowVisible(dialog))
        ::ShowWindow(dialog, SW_SHOW);
    ::RedrawWindow(dialog, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SaveScreenShot(dialog, name);
}

// Setting CB_SETCURSEL from code sends no CBN_SELCHANGE, so the WM_COMMAND a user's pick would
// bring is sent by hand and the dialog's selection handler runs as it would for a real choice.
void Choose(CDialogDriver::Dialog& d, int id, int index) {
    ::SendMessageA(d.Item(id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageA(d.Hwnd(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(d.Item(id)));
}

TEST(BlogDialogs, InsertLink) {
    std::string preset;
    // The driver's callback gets the dialog that DoModal opens; it reads the preset before typing
    // over it and ends with OK, so DoModal returns 1.
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        preset = d.Text(IDC_LINK_URL);
        d.SetText(IDC_LINK_URL, "http://x/?a=\"1\"");
        d.SetText(IDC_LINK_TITLE, "T");
        Choose(d, IDC_LINK_TARGET, 1);
        Shot(d.Hwnd(), "blog-insert-link");
        d.Click(IDOK);
    });
    CInsertLinkDialog dialog;
    EXPECT_EQ(1, dialog.DoModal(nullptr));
    EXPECT_EQ("http://", preset);
    EXPECT_EQ("<a href=\"http://x/?a=&quot;1&quot;\" title=\"T\" target=\"_blank\">",
              BuildLinkTag(dialog.GetFields()));
}

// One row and two columns give a single <tr> with two cells, each holding the text "Some text...",
// and border "1" is the table's only attribute.
TEST(BlogDialogs, InsertTableRowsFromRows) {
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        d.SetText(IDC_TABLE_ROWS, "1");
        d.SetText(IDC_TABLE_COLUMNS, "2");
        d.SetText(IDC_TABLE_BORDER, "1");
        Shot(d.Hwnd(), "blog-insert-table");
        d.Click(IDOK);
    });
    CInsertTableDialog dialog;
    EXPECT_EQ(1, dialog.DoModal(nullptr));
    EXPECT_EQ("<table border=\"1\"><tr><td>Some text...</td><td>Some text...</td></tr></table>",
              BuildTableHtml(dialog.GetFields()));
}

// With no alignment chosen the fields hold -1, and the tag then carries no align attribute.
TEST(BlogDialogs, InsertImageWithoutAlignment) {
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        d.SetText(IDC_IMAGE_SOURCE, "a.png");
        d.SetText(IDC_IMAGE_ALT, "A");
        Shot(d.Hwnd(), "blog-insert-image");
        d.Click(IDOK);
    });
    CInsertImageDialog dialog;
    EXPECT_EQ(1, dialog.DoModal(nullptr));
    EXPECT_EQ(-1, dialog.GetFields().align);
    EXPECT_EQ("<img src=\"a.png\" alt=\"A\"/>", BuildImageTag(dialog.GetFields()));
}

// Only the first dialog is driven. Switching to Blogger fills that service's default host and
// /api/RPC2. A host typed by hand survives the switch back to Movable Type, while the page returns
// to that service's example.
TEST(BlogDialogs, SettingsServiceDefaults) {
    CSettings::Blogger stored;
    stored.tool = "built in";
    stored.service = "Movable Type";
    std::vector<std::string> seen;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        seen.push_back(d.Caption());
        // Index 0 is the first dialog the driver meets; the single caption in the expected list
        // shows that no other dialog opened.
        if (d.Index() == 0) {
            seen.push_back(d.Text(IDC_BLOG_HOST) + " " + d.Text(IDC_BLOG_PAGE));
            Choose(d, IDC_BLOG_SERVICE, 0); // Blogger
            seen.push_back(d.Text(IDC_BLOG_HOST) + " " + d.Text(IDC_BLOG_PAGE));
            d.SetText(IDC_BLOG_HOST, "typed.host");
            Choose(d, IDC_BLOG_SERVICE, 2); // Movable Type again: the typed host stays
            seen.push_back(d.Text(IDC_BLOG_HOST) + " " + d.Text(IDC_BLOG_PAGE));
            d.Click(IDCANCEL);
        }
    });
    CBlogSettingsDialog dialog(stored);
    EXPECT_EQ(IDCANCEL, dialog.DoModal(nullptr));
    const std::vector<std::string> expected = {
        "Blog Settings",
        std::string(kMovableTypeExampleHost) + " " + kMovableTypeExamplePage,
        std::string(kBloggerDefaultHost) + " /api/RPC2",
        "typed.host " + std::string(kMovableTypeExamplePage),
    };
    EXPECT_EQ(expected, seen);
    // Cancel stores nothing.
    EXPECT_EQ("", stored.host);
}

// OK writes the boxes back to the settings; with Blogger chosen and no host typed, the stored host
// and page are the Blogger defaults.
TEST(BlogDialogs, SettingsStoredOnOk) {
    CSettings::Blogger stored;
    stored.tool = "built in";
    stored.service = "Blogger";
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        d.SetText(IDC_BLOG_USER, "me");
        d.SetText(IDC_BLOG_PASSWORD, "pw");
        d.SetCheck(IDC_BLOG_UTF8, true);
        Shot(d.Hwnd(), "blog-settings");
        d.Click(IDOK);
    });
    CBlogSettingsDialog dialog(stored);
    EXPECT_EQ(IDOK, dialog.DoModal(nullptr));
    EXPECT_EQ("me", stored.user);
    EXPECT_EQ("pw", stored.password);
    EXPECT_EQ(kBloggerDefaultHost, stored.host);
    EXPECT_EQ("/api/RPC2", stored.page);
    EXPECT_TRUE(stored.utf8);
}

// Choosing tool entry 1 stores "w.Bloggar" and disables the account boxes; text typed into them
// afterwards is not taken back, so the user stays "kept".
TEST(BlogDialogs, BloggarKeepsTheAccount) {
    CSettings::Blogger stored;
    stored.tool = "built in";
    stored.service = "Blogger";
    stored.user = "kept";
    bool accountEnabled = true;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        Choose(d, IDC_BLOG_TOOL, 1);
        // IsWindowEnabled returns a BOOL, which is compared with FALSE to get a bool.
        accountEnabled = ::IsWindowEnabled(d.Item(IDC_BLOG_USER)) != FALSE;
        d.SetText(IDC_BLOG_USER, "changed");
        d.Click(IDOK);
    });
    CBlogSettingsDialog dialog(stored);
    EXPECT_EQ(IDOK, dialog.DoModal(nullptr));
    EXPECT_FALSE(accountEnabled);
    EXPECT_EQ("w.Bloggar", stored.tool);
    EXPECT_EQ("kept", stored.user);
}

} // namespace
