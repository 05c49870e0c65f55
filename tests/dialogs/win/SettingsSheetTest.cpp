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

#include <algorithm>
#include <sstream>

namespace {

// The text is read into a 512-byte buffer, so longer texts come back cut off.
std::string Text(HWND page, int id) {
    char text[512] = {};
    ::GetDlgItemTextA(page, id, text, sizeof text);
    return text;
}

// The output is split on newlines so that two WriteXml outputs can be compared line by line, and
// the changed lines picked out.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// This sends the page the UDN_DELTAPOS notification that a click on the spin's arrow would send,
// with iDelta +1 or -1 and iPos left at zero. The page's own handler computes the new value and
// enforces the limits; the spin control itself is never moved.
void Spin(HWND page, int spinId, int delta) {
    NMUPDOWN change = {};
    change.hdr.hwndFrom = ::GetDlgItem(page, spinId);
    change.hdr.idFrom = static_cast<UINT_PTR>(spinId);
    change.hdr.code = UDN_DELTAPOS;
    change.iDelta = delta;
    ::SendMessageA(page, WM_NOTIFY, static_cast<WPARAM>(spinId), reinterpret_cast<LPARAM>(&change));
}

// CB_SETCURSEL alone does not notify the parent. The CBN_SELCHANGE is sent as well so that the
// page reacts as it would to a user's choice.
void Choose(HWND page, int listId, int index) {
    ::SendDlgItemMessageA(page, listId, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(listId, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(page, listId)));
}

// The fixture's values sit on edges. Encoding 3 has no list entry, popupDelay is at its top of 500
// and markReadSeconds is at its bottom of 0. Descriptions are off while both description limits
// are stored on.
struct SettingsFixture {
    HTTP::CProxySettings proxy;
    // proxy is declared first, so it already exists when settings is constructed from it.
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

// Every page is shown and photographed, and the Proxy page's server is typed into. Cancel must
// then leave the settings' XML identical to the XML taken before opening.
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
        // The titles are read before the loop, so the loop visits exactly as many pages as the tab
        // lists, which is eight by the assertion below.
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
    // The sheet reports Cancel as 2, the same value as IDCANCEL.
    EXPECT_EQ(sheet.DoModal(nullptr), 2);
    EXPECT_EQ(caption, "Program Settings");
    EXPECT_EQ(titles, (std::vector<std::string>{"General", "Colors", "Proxy", "Mail", "Interface",
                                                "Font", "Blog Settings", "Feeds"}));
    EXPECT_EQ(f.settings.WriteXml(), before);
}

namespace {
// This counts the sheet's children of the dialog class "#32770", which are the page windows made
// so far. The tab control and the buttons have other classes and are not counted.
int PageWindows(HWND sheet) {
    int count = 0;
    for (HWND child = ::GetWindow(sheet, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = {};
        ::GetClassNameA(child, cls, sizeof cls);
        count += std::string(cls) == "#32770";
    }
    return count;
}

// Whether `first` comes before `second` among their parent's children (the order Tab follows).
bool ComesBefore(HWND first, HWND second) {
    for (HWND child = first; child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (child == second)
            return true;
    return false;
}

// The size is the outer window rectangle's width and height, frame included.
SIZE WindowSize(HWND window) {
    RECT rc = {};
    ::GetWindowRect(window, &rc);
    return {rc.right - rc.left, rc.bottom - rc.top};
}
} // namespace

// Making all eight pages at once held the window a quarter of a second: the sheet opens with
// the page in front alone and makes each other one when it is first shown, and is still of the
// size that fits the largest of them, with each page ahead of the buttons in the Tab order.
TEST(SettingsSheet, OpensWithItsFrontPageAloneAndFitsEveryPage) {
    InitDialogControls();
    SettingsFixture f;
    CProgramSettingsSheet sheet(f.settings);
    int madeAtOpen = -1;
    SIZE sheetAtOpen = {}, sheetAfter = {}, largest = {};
    int pagesAfterTheButtons = 0;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        // Counted before any page is selected: 1 means only the front page had been made.
        madeAtOpen = PageWindows(d.Hwnd());
        sheetAtOpen = WindowSize(d.Hwnd());
        // Selecting each page makes any that was not made yet. Its size is folded into largest,
        // and each page is checked to come before OK among the sheet's children.
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            SelectSheetPage(d.Hwnd(), i);
            pagesAfterTheButtons +=
                !ComesBefore(VisiblePage(d.Hwnd()), ::GetDlgItem(d.Hwnd(), IDOK));
            const SIZE page = WindowSize(VisiblePage(d.Hwnd()));
            largest.cx = std::max(largest.cx, page.cx);
            largest.cy = std::max(largest.cy, page.cy);
        }
        sheetAfter = WindowSize(d.Hwnd());
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(nullptr), 2);
    EXPECT_EQ(madeAtOpen, 1);
    EXPECT_EQ(pagesAfterTheButtons, 0);
    // The sheet's page minimum must equal the largest page measured. With the size unchanged after
    // every page has been made, this shows the sheet was sized for all of them from the start.
    EXPECT_EQ(sheet.GetPageMinimum().cx, largest.cx);
    EXPECT_EQ(sheet.GetPageMinimum().cy, largest.cy);
    EXPECT_EQ(sheetAfter.cx, sheetAtOpen.cx);
    EXPECT_EQ(sheetAfter.cy, sheetAtOpen.cy);
}

// Only the General page is used. Encoding 3 has no entry and shows position 0, which is written
// back as 0. The popup delay at 500 ignores +1 and becomes 499 on -1. The mark-read seconds at 0
// ignores -1. Minimize on start is toggled.
TEST(SettingsSheet, OkAfterGeneralOnlyChangesGeneralsKeys) {
    InitDialogControls();
    SettingsFixture f;
    const std::vector<std::string> before = Lines(f.settings.WriteXml());
    CProgramSettingsSheet sheet(f.settings);
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        HWND page = VisiblePage(d.Hwnd());
        // Code 3 has no entry: "Automatic" shows.
        EXPECT_EQ(::SendDlgItemMessageA(page, IDC_GENERAL_ENCODING, CB_GETCURSEL, 0, 0), 0);
        // The page window is wrapped in a driver Dialog so that its check box can be clicked the
        // same way as the sheet's buttons.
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
    // WriteXml must produce the same number of lines before and after, or the line-by-line
    // comparison below would pair up the wrong lines.
    ASSERT_EQ(after.size(), before.size());
    std::vector<std::string> changed;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i])
            changed.push_back(after[i]);
    // Four lines must change, and each changed line must name one of General's four keys.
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

// Choosing the service at position 2 fills in its own host and page, and choosing position 0
// restores the fixture's host and page. Position 1 greys the host but not the user. The tool at
// position 1 greys the service and the user. OK stores the tool and service by name.
TEST(SettingsSheet, BlogServicesSwapTheirDefaults) {
    InitDialogControls();
    SettingsFixture f;
    CProgramSettingsSheet sheet(f.settings);
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        // Page 6 is the seventh title, "Blog Settings".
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

// While descriptions are off, the symbol limit shows unchecked and disabled although the fixture
// stores it as on. Turning descriptions on enables the limit boxes and leaves them unchecked. Only
// the rows box is then clicked, so after OK descLimitSymbols has become false and descLimitRows
// stays true.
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
        // The symbols edit stays disabled because its limit box is shown unchecked, even though
        // descriptions are now on.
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

namespace {
std::string SelectedText(HWND page, int listId) {
    HWND list = ::GetDlgItem(page, listId);
    const LRESULT index = ::SendMessageA(list, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR)
        return "<none>";
    char text[LF_FACESIZE + 1] = {};
    ::SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

// The Font page among the sheet's pages (by its spin of the tree size, which no other page
// has).
HWND FontPage(HWND sheet) {
    // Only a visible page with both font items qualifies, so this finds the Font page once it has
    // been selected.
    for (HWND child = ::GetWindow(sheet, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = {};
        ::GetClassNameA(child, cls, sizeof cls);
        if (std::string(cls) == "#32770" && ::IsWindowVisible(child) &&
            ::GetDlgItem(child, IDC_FONT_TREE_SPIN) && ::GetDlgItem(child, IDC_FONT_ITEMS))
            return child;
    }
    return nullptr;
}

// This returns every entry's text in list order, each read into a buffer of face-name size.
std::vector<std::string> ListTexts(HWND page, int listId) {
    HWND list = ::GetDlgItem(page, listId);
    std::vector<std::string> texts;
    const int count = static_cast<int>(::SendMessageA(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[LF_FACESIZE + 1] = {};
        ::SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        texts.push_back(text);
    }
    return texts;
}
} // namespace

// The Font page shows the fonts the views draw in; OK without touching it changes nothing,
// whether the fonts were never chosen, are listed, or are not installed; vertical "@"
// families are not offered; a family the user picks is written.
TEST(SettingsSheet, FontPageShowsTheCurrentFontsAndOkKeepsThem) {
    // Each case stores three fonts and checks what the page shows. Fonts never chosen show Tahoma
    // at 13, and a family that is not installed is still shown by its stored name. The desc and
    // tree expectations come from Font's own ShownName and ShownSize. After OK, every stored name
    // and size must be unchanged.
    InitDialogControls();
    struct Case {
        const char* name;
        CSettings::Font items, desc, tree;
        const char* shownItems;
        const char* shownSize;
        const char* shot;
    } cases[] = {
        {"never chosen", {}, {}, {}, "Tahoma", "13", "default"},
        {"chosen", {"Tahoma", 11}, {"Tahoma", 0}, {"", 9}, "Tahoma", "11", "chosen"},
        {"not installed",
         {"Nowhere Sans GP", 12},
         {"Nowhere Sans GP", 8},
         {},
         "Nowhere Sans GP",
         "12",
         "missing"},
    };
    for (const Case& c : cases) {
        SettingsFixture f;
        f.settings.itemsFont = c.items;
        f.settings.descFont = c.desc;
        f.settings.treeFont = c.tree;
        CProgramSettingsSheet sheet(f.settings);
        std::vector<std::string> families;
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            SelectSheetPage(d.Hwnd(), 5);
            HWND page = FontPage(d.Hwnd());
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(SelectedText(page, IDC_FONT_ITEMS), c.shownItems) << c.name;
            EXPECT_EQ(Text(page, IDC_FONT_ITEMS_SIZE), c.shownSize) << c.name;
            EXPECT_EQ(SelectedText(page, IDC_FONT_DESC), c.desc.ShownName()) << c.name;
            EXPECT_EQ(SelectedText(page, IDC_FONT_TREE), c.tree.ShownName()) << c.name;
            EXPECT_EQ(Text(page, IDC_FONT_TREE_SIZE), std::to_string(c.tree.ShownSize())) << c.name;
            families = ListTexts(page, IDC_FONT_TREE);
            ::UpdateWindow(d.Hwnd());
            SaveScreenShot(d.Hwnd(), std::string("sheet-settings-font-") + c.shot);
            SelectSheetPage(d.Hwnd(), 0); // leaving the page stores it, as a user would
            d.Click(IDOK);
        });
        // The comparison is with the stored values, not the shown ones. For example, the tree font
        // {"", 9} must come back with an empty name, not with the name the page showed for it.
        EXPECT_EQ(sheet.DoModal(nullptr), 1) << c.name;
        // OK wrote the General page's values too; the fonts are as they were.
        const CSettings::Font after[] = {f.settings.itemsFont, f.settings.descFont,
                                         f.settings.treeFont};
        const CSettings::Font stored[] = {c.items, c.desc, c.tree};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(after[i].name, stored[i].name) << c.name << " " << i;
            EXPECT_EQ(after[i].size, stored[i].size) << c.name << " " << i;
        }
        // The tree list must offer more than one family, and no entry may begin with "@".
        EXPECT_GT(families.size(), 1u) << c.name;
        for (const std::string& family : families)
            EXPECT_NE(family[0], '@') << family;
    }

    // Picking another family and size writes them; the fonts never chosen stay so.
    SettingsFixture f;
    // All three fonts are reset to a default-constructed Font, which is the "never chosen" state.
    f.settings.itemsFont = f.settings.descFont = f.settings.treeFont = CSettings::Font();
    CProgramSettingsSheet sheet(f.settings);
    std::string picked;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        SelectSheetPage(d.Hwnd(), 5);
        HWND page = FontPage(d.Hwnd());
        ASSERT_NE(page, nullptr);
        const std::vector<std::string> families = ListTexts(page, IDC_FONT_ITEMS);
        // This picks the first family that is not Tahoma. If the list starts with Tahoma the index
        // is 1, otherwise 0.
        const int other = families[0] == "Tahoma" ? 1 : 0;
        picked = families[static_cast<size_t>(other)];
        Choose(page, IDC_FONT_ITEMS, other);
        // One step down from the 13 shown for a tree font never chosen gives 12.
        Spin(page, IDC_FONT_TREE_SPIN, -1);
        EXPECT_EQ(SelectedText(page, IDC_FONT_DESC), "Tahoma");
        EXPECT_EQ(SelectedText(page, IDC_FONT_TREE), "Tahoma");
        EXPECT_EQ(Text(page, IDC_FONT_TREE_SIZE), "12");
        d.Click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(nullptr), 1);
    EXPECT_EQ(f.settings.itemsFont.name, picked);
    EXPECT_EQ(f.settings.descFont.name, "");
    // Only what was touched is written. The items font's name becomes the picked family and the
    // tree font's size becomes 12. The desc font's name and the tree font's name stay empty.
    EXPECT_EQ(f.settings.treeFont.size, 12);
    EXPECT_EQ(f.settings.treeFont.name, "");
}

// The proxy's server, port, user and password can be typed only for "Specify Proxy Settings":
// as the page opens and as the radios are clicked.
TEST(SettingsSheet, ProxyServerItemsFollowTheProxyType) {
    // The proxy starts in mode 1 with a host, and the page opens with all four items disabled.
    // Specify enables them and None disables them again. Specify is clicked once more before OK,
    // and mode 2 with the typed port and the original host is what gets stored.
    InitDialogControls();
    SettingsFixture f;
    // The values are read out, changed and set back as a whole, so the fields not set here keep
    // what the fixture's proxy held.
    HTTP::CProxySettings::Values values = f.proxy.Get();
    values.mode = 1;
    values.host = "proxy.example.org";
    f.proxy.Set(values);
    const int items[] = {IDC_PROXY_SERVER, IDC_PROXY_PORT, IDC_PROXY_USER, IDC_PROXY_PASSWORD};
    std::vector<std::string> seen;
    CProgramSettingsSheet sheet(f.settings);
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        SelectSheetPage(d.Hwnd(), 2);
        HWND page = VisiblePage(d.Hwnd());
        CDialogDriver::Dialog proxy(page, 0);
        const auto state = [&](const char* when) {
            std::string enabled = when;
            for (int id : items)
                enabled += ::IsWindowEnabled(::GetDlgItem(page, id)) ? " on" : " off";
            seen.push_back(enabled);
        };
        state("opened");
        proxy.Click(IDC_PROXY_SPECIFY);
        state("specify");
        ::SetDlgItemTextA(page, IDC_PROXY_PORT, "8080");
        proxy.Click(IDC_PROXY_NONE);
        state("none");
        proxy.Click(IDC_PROXY_SPECIFY);
        d.Click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(nullptr), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"opened off off off off", "specify on on on on",
                                              "none off off off off"}));
    EXPECT_EQ(f.proxy.Get().mode, 2);
    EXPECT_EQ(f.proxy.Get().port, 8080); // the typing survived the radio clicks
    EXPECT_EQ(f.proxy.Get().host, "proxy.example.org");
}

// A field that holds no value of its range keeps the sheet open on OK: a message names the
// field and its range, the focus goes back to the field, and nothing is applied (before, an
// empty archive count dropped the archive, a negative period updated every tick, and "1h"
// meant manual checks).
TEST(SettingsSheet, BadNumbersAreRefusedOnOkAndNothingIsApplied) {
    // Each case opens one page, optionally ticks a box and clicks a radio, then types a bad value
    // into one field. Switching to another page and then pressing OK must each be refused with the
    // same "error" message. After both refusals the edited page is still shown, the typed text is
    // kept, the focus is on the field and the settings are unchanged.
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
        {0, IDC_GENERAL_MARK_READ, 0, IDC_GENERAL_MARK_READ_SECONDS, "501",
         "\"Mark As Read After\" takes a whole number from 0 to 500."},
        {2, 0, IDC_PROXY_SPECIFY, IDC_PROXY_PORT, "70000",
         "\"Port\" takes a whole number from 0 to 65535."},
        {2, 0, IDC_PROXY_SPECIFY, IDC_PROXY_PORT, "80a",
         "\"Port\" takes a whole number from 0 to 65535."},
        {5, 0, 0, IDC_FONT_ITEMS_SIZE, "19", "\"Items Font\" takes a whole number from 0 to 18."},
        {5, 0, 0, IDC_FONT_TREE_SIZE, "-1",
         "\"Feeds Tree Font\" takes a whole number from 0 to 18."},
    };
    for (const auto& c : cases) {
        // A fresh fixture for each case, so one case's typing cannot leak into the next one's
        // starting XML.
        SettingsFixture f;
        const std::string before = f.settings.WriteXml();
        std::vector<std::string> boxes;
        int focus = -1;
        std::string text;
        HWND pageShown = nullptr;
        HWND pageEdited = nullptr;
        CProgramSettingsSheet sheet(f.settings);
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            // Higher indexes are the message boxes. Each is recorded as its caption plus its
            // IDMBTEXT text and then dismissed with OK.
            if (d.Index() > 0) {
                boxes.push_back(d.Caption() + ": " + d.Text(IDMBTEXT));
                d.Click(IDOK);
                return;
            }
            SelectSheetPage(d.Hwnd(), c.page);
            pageEdited = VisiblePage(d.Hwnd());
            CDialogDriver::Dialog page(pageEdited, 0);
            // The box is clicked only when unchecked, because clicking one that was already on
            // would turn it off and disable the field.
            if (c.tick != 0 && !page.IsChecked(c.tick))
                page.Click(c.tick);
            if (c.radio != 0)
                page.Click(c.radio);
            page.SetText(c.field, c.text);
            // The page is not left, and OK does not end the sheet.
            SelectSheetPage(d.Hwnd(), c.page == 0 ? 1 : 0);
            d.Click(IDOK);
            // These are read after the refused OK and before Cancel, while the sheet is still
            // open.
            pageShown = VisiblePage(d.Hwnd());
            focus = ::GetDlgCtrlID(::GetFocus());
            text = page.Text(c.field);
            d.Click(IDCANCEL);
        });
        // After the refused OK, Cancel is what closes the sheet, so it reports 2.
        EXPECT_EQ(sheet.DoModal(nullptr), 2) << c.text;
        // Two boxes: one from the refused page switch and one from the refused OK, and both carry
        // the same text.
        ASSERT_EQ(boxes.size(), 2u) << c.text;
        EXPECT_EQ(boxes[0], std::string("error: ") + c.message);
        EXPECT_EQ(boxes[1], boxes[0]);
        EXPECT_EQ(pageShown, pageEdited) << c.text;
        EXPECT_EQ(text, c.text) << "what was typed stays to be mended";
        EXPECT_EQ(focus, c.field) << c.text;
        EXPECT_EQ(f.settings.WriteXml(), before) << c.text;
    }
}
