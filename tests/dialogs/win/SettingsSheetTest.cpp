// The program settings sheet driven like a user: its eight pages in order (each photographed),
// Cancel writes nothing, OK after visiting only General changes only General's keys, the
// spins stop at their limits, the blog services swap their defaults, and the description
// limits follow "Show Descriptions In Items View".
#include "dialogs/BlogServiceDefaults.h"
#include "dialogs/win/ProgramSettingsSheet.h"
#include "controls/win/MessageBoxLayout.h"
#include "framework/win/DialogDriver.h"
#include "resources/DialogIds.h"
#include "tests/controls/win/ScreenShot.h"
#include "tests/dialogs/win/SheetTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string Text(HWND page, int id) {
    char text[512] = {};
    ::GetDlgItemTextA(page, id, text, sizeof text);
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

void Spin(HWND page, int spinId, int delta) {
    NMUPDOWN change = {};
    change.hdr.hwndFrom = ::GetDlgItem(page, spinId);
    change.hdr.idFrom = static_cast<UINT_PTR>(spinId);
    change.hdr.code = UDN_DELTAPOS;
    change.iDelta = delta;
    ::SendMessageA(page, WM_NOTIFY, static_cast<WPARAM>(spinId), reinterpret_cast<LPARAM>(&change));
}

void Choose(HWND page, int listId, int index) {
    ::SendDlgItemMessageA(page, listId, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(listId, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(page, listId)));
}

struct SettingsFixture {
    HTTP::CProxySettings proxy;
    CSettings settings{proxy};
    SettingsFixture() {
        settings.encoding = 3;
        settings.popupDelay = 500;
        settings.markReadSeconds = 0;
        settings.smtpServer = "smtp.example.org";
        settings.updatePeriod = 5400;
        settings.blogger.tool = "built in";
        settings.blogger.service = "Blogger";
        settings.blogger.host = kBloggerDefaultHost;
        settings.blogger.page = "/api/RPC2";
        settings.descShow = false;
        settings.descLimitSymbols = true;
        settings.descLimitRows = true;
    }
};

} // namespace

TEST(SettingsSheet, PagesInOrderAndCancelWritesNothing) {
    InitDialogControls();
    SettingsFixture f;
    const std::string before = f.settings.WriteXml();
    std::vector<std::string> titles;
    std::string caption;
    CProgramSettingsSheet sheet(f.settings);
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        caption = d.Caption();
        titles = SheetPageTitles(d.Hwnd());
        for (size_t i = 0; i < titles.size(); ++i) {
            SelectSheetPage(d.Hwnd(), static_cast<int>(i));
            HWND page = VisiblePage(d.Hwnd());
            if (i == 2) // Proxy: something to throw away
                ::SetDlgItemTextA(page, IDC_PROXY_SERVER, "proxy.example.org");
            ::UpdateWindow(d.Hwnd());
            SaveScreenShot(d.Hwnd(), "sheet-settings-" + std::to_string(i + 1));
        }
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(nullptr), 2);
    EXPECT_EQ(caption, "Program Settings");
    EXPECT_EQ(titles, (std::vector<std::string>{"General", "Colors", "Proxy", "Mail", "Interface",
                                                "Font", "Blog Settings", "Feeds"}));
    EXPECT_EQ(f.settings.WriteXml(), before);
}

TEST(SettingsSheet, OkAfterGeneralOnlyChangesGeneralsKeys) {
    InitDialogControls();
    SettingsFixture f;
    const std::vector<std::string> before = Lines(f.settings.WriteXml());
    CProgramSettingsSheet sheet(f.settings);
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        HWND page = VisiblePage(d.Hwnd());
        // Code 3 has no entry: "Automatic" shows.
        EXPECT_EQ(::SendDlgItemMessageA(page, IDC_GENERAL_ENCODING, CB_GETCURSEL, 0, 0), 0);
        CDialogDriver::Dialog(page, 0).Click(IDC_GENERAL_MINIMIZE_START);
        // The spins stop at their limits.
        EXPECT_EQ(Text(page, IDC_GENERAL_POPUP_DELAY), "500");
        Spin(page, IDC_GENERAL_POPUP_DELAY_SPIN, 1);
        EXPECT_EQ(Text(page, IDC_GENERAL_POPUP_DELAY), "500");
        Spin(page, IDC_GENERAL_POPUP_DELAY_SPIN, -1);
        EXPECT_EQ(Text(page, IDC_GENERAL_POPUP_DELAY), "499");
        EXPECT_EQ(Text(page, IDC_GENERAL_MARK_READ_SECONDS), "0");
        Spin(page, IDC_GENERAL_MARK_READ_SPIN, -1);
        EXPECT_EQ(Text(page, IDC_GENERAL_MARK_READ_SECONDS), "0");
        d.Click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(nullptr), 1);
    EXPECT_TRUE(f.settings.minimizeOnStart);
    EXPECT_EQ(f.settings.encoding, 0);
    EXPECT_EQ(f.settings.popupDelay, 499);
    EXPECT_EQ(f.settings.markReadSeconds, 5); // 0 is written as 5
    const std::vector<std::string> after = Lines(f.settings.WriteXml());
    ASSERT_EQ(after.size(), before.size());
    std::vector<std::string> changed;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i])
            changed.push_back(after[i]);
    const char* generalKeys[] = {"minimize_on_start", "encoding", "popupdelay", "mark_read"};
    EXPECT_EQ(changed.size(), 4u);
    for (const std::string& line : changed) {
        bool general = false;
        for (const char* key : generalKeys)
            general = general || line.find(key) != std::string::npos;
        EXPECT_TRUE(general) << line;
    }
    EXPECT_EQ(f.settings.updatePeriod, 5400);
    EXPECT_EQ(f.settings.smtpServer, "smtp.example.org");
}

TEST(SettingsSheet, BlogServicesSwapTheirDefaults) {
    InitDialogControls();
    SettingsFixture f;
    CProgramSettingsSheet sheet(f.settings);
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        SelectSheetPage(d.Hwnd(), 6);
        HWND page = VisiblePage(d.Hwnd());
        EXPECT_EQ(Text(page, IDC_BLOG_HOST), kBloggerDefaultHost);
        Choose(page, IDC_BLOG_SERVICE, 2); // Movable Type
        EXPECT_EQ(Text(page, IDC_BLOG_HOST), kMovableTypePlaceholderHost);
        EXPECT_EQ(Text(page, IDC_BLOG_PAGE), "/yourmtfolder/mt-xmlrpc.cgi");
        Choose(page, IDC_BLOG_SERVICE, 0); // Blogger again
        EXPECT_EQ(Text(page, IDC_BLOG_HOST), kBloggerDefaultHost);
        EXPECT_EQ(Text(page, IDC_BLOG_PAGE), "/api/RPC2");
        Choose(page, IDC_BLOG_SERVICE, 1); // LiveJournal: greyed host and page
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_BLOG_HOST)));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, IDC_BLOG_USER)));
        Choose(page, IDC_BLOG_TOOL, 1); // the outside editor: all greyed
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_BLOG_SERVICE)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_BLOG_USER)));
        d.Click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(nullptr), 1);
    EXPECT_EQ(f.settings.blogger.tool, "w.Bloggar");
    EXPECT_EQ(f.settings.blogger.service, "LiveJournal");
}

TEST(SettingsSheet, DescriptionLimitsFollowTheirCheckBoxes) {
    InitDialogControls();
    SettingsFixture f;
    CProgramSettingsSheet sheet(f.settings);
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        SelectSheetPage(d.Hwnd(), 4);
        HWND page = VisiblePage(d.Hwnd());
        auto enabled = [&](int id) { return ::IsWindowEnabled(::GetDlgItem(page, id)) != FALSE; };
        auto checked = [&](int id) { return ::IsDlgButtonChecked(page, id) == BST_CHECKED; };
        // Stored as set, but shown unchecked while descriptions are off.
        EXPECT_FALSE(checked(IDC_UI_LIMIT_SYMBOLS));
        EXPECT_FALSE(enabled(IDC_UI_LIMIT_SYMBOLS));
        EXPECT_FALSE(enabled(IDC_UI_SYMBOLS));
        CDialogDriver::Dialog p(page, 0);
        p.Click(IDC_UI_DESCRIPTIONS);
        EXPECT_TRUE(enabled(IDC_UI_LIMIT_SYMBOLS));
        EXPECT_FALSE(enabled(IDC_UI_SYMBOLS));
        p.Click(IDC_UI_LIMIT_ROWS);
        EXPECT_TRUE(enabled(IDC_UI_ROWS));
        EXPECT_TRUE(enabled(IDC_UI_ROWS_SPIN));
        EXPECT_FALSE(enabled(IDC_UI_SYMBOLS_SPIN));
        d.Click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(nullptr), 1);
    EXPECT_TRUE(f.settings.descShow);
    EXPECT_TRUE(f.settings.descLimitRows);
    EXPECT_FALSE(f.settings.descLimitSymbols);
}

// A field that holds no value of its range keeps the sheet open on OK: a message names the
// field and its range, the focus goes back to the field, and nothing is applied (before, an
// empty archive count dropped the archive, a negative period updated every tick, and "1h"
// meant manual checks).
TEST(SettingsSheet, BadNumbersAreRefusedOnOkAndNothingIsApplied) {
    InitDialogControls();
    const struct {
        int page;
        int tick; // a box ticked first, or 0
        int radio;
        int field;
        const char* text;
        const char* message;
    } cases[] = {
        {0, 0, 0, IDC_GENERAL_POPUP_DELAY, "abc",
         "\"Popup Delay\" takes a whole number from 0 to 500."},
        {0, 0, 0, IDC_GENERAL_POPUP_DELAY, "501",
         "\"Popup Delay\" takes a whole number from 0 to 500."},
        {0, 0, 0, IDC_GENERAL_POPUP_DELAY, "",
         "\"Popup Delay\" takes a whole number from 0 to 500."},
        {7, 0, IDC_UPDATE_CUSTOM, IDC_UPDATE_CUSTOM_TEXT, "-01:00:00",
         "\"Custom\" takes a period from 00:01:00 to 8760:00:00, written as hh:mm:ss."},
        {7, 0, IDC_UPDATE_CUSTOM, IDC_UPDATE_CUSTOM_TEXT, "1h",
         "\"Custom\" takes a period from 00:01:00 to 8760:00:00, written as hh:mm:ss."},
        {7, IDC_ARCHIVE_ENABLE, IDC_ARCHIVE_BY_RECORDS, IDC_ARCHIVE_RECORDS, "",
         "\"Store last\" takes a whole number from 1 to 1000000."},
        {7, IDC_ARCHIVE_ENABLE, IDC_ARCHIVE_BY_DAYS, IDC_ARCHIVE_DAYS, "0",
         "\"Store records for last\" takes a whole number from 1 to 36500."},
    };
    for (const auto& c : cases) {
        SettingsFixture f;
        const std::string before = f.settings.WriteXml();
        std::vector<std::string> boxes;
        int focus = -1;
        std::string text;
        HWND pageShown = nullptr;
        HWND pageEdited = nullptr;
        CProgramSettingsSheet sheet(f.settings);
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            if (d.Index() > 0) {
                boxes.push_back(d.Caption() + ": " + d.Text(IDMBTEXT));
                d.Click(IDOK);
                return;
            }
            SelectSheetPage(d.Hwnd(), c.page);
            pageEdited = VisiblePage(d.Hwnd());
            CDialogDriver::Dialog page(pageEdited, 0);
            if (c.tick != 0 && !page.IsChecked(c.tick))
                page.Click(c.tick);
            if (c.radio != 0)
                page.Click(c.radio);
            page.SetText(c.field, c.text);
            // The page is not left, and OK does not end the sheet.
            SelectSheetPage(d.Hwnd(), c.page == 0 ? 1 : 0);
            d.Click(IDOK);
            pageShown = VisiblePage(d.Hwnd());
            focus = ::GetDlgCtrlID(::GetFocus());
            text = page.Text(c.field);
            d.Click(IDCANCEL);
        });
        EXPECT_EQ(sheet.DoModal(nullptr), 2) << c.text;
        ASSERT_EQ(boxes.size(), 2u) << c.text;
        EXPECT_EQ(boxes[0], std::string("error: ") + c.message);
        EXPECT_EQ(boxes[1], boxes[0]);
        EXPECT_EQ(pageShown, pageEdited) << c.text;
        EXPECT_EQ(text, c.text) << "what was typed stays to be mended";
        EXPECT_EQ(focus, c.field) << c.text;
        EXPECT_EQ(f.settings.WriteXml(), before) << c.text;
    }
}
