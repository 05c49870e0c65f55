// The RSS, plug-in and several-feeds sheets driven like a user: their titles and pages in
// order, the Update and Archive pages opening from stored values, and the RSS sheet over a real
// column: edits with OK reach the column and columns.dat, the same edits with Cancel change
// nothing. Every page is photographed for review.
#include "columns/ColumnTree.h"
#include "columns/PluginColumn.h"
#include "columns/RssColumn.h"
#include "columns/TreeFiles.h"
#include "dialogs/win/ArchivingSheet.h"
#include "dialogs/win/PluginColumnPropertySheet.h"
#include "dialogs/win/PluginOptionsSource.h"
#include "dialogs/win/RssColumnPropertySheet.h"
#include "dialogs/win/UpdateIntervalSheet.h"
#include "framework/win/DialogDriver.h"
#include "framework/win/DialogTemplate.h"
#include "resources/DialogIds.h"
#include "tests/controls/win/ScreenShot.h"
#include "tests/dialogs/win/SheetTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::ReadFile;
using TestSupport::TempDir;

namespace {

using Titles = std::vector<std::string>;

// The buffer is zeroed and 512 bytes long, so a missing control reads as "" and longer text is cut
// to 511 characters.
std::string Text(HWND page, int id) {
    char text[512] = {};
    ::GetDlgItemTextA(page, id, text, sizeof text);
    return text;
}

// Only BST_CHECKED counts, so an indeterminate box reads as unchecked.
bool Checked(HWND page, int id) {
    return ::IsDlgButtonChecked(page, id) == BST_CHECKED;
}
bool Enabled(HWND page, int id) {
    return ::IsWindowEnabled(::GetDlgItem(page, id)) != FALSE;
}
// CB_GETCURSEL gives -1 (CB_ERR) when nothing is selected, so a blank combo fails the index
// checks.
int ComboSelection(HWND page, int id) {
    return static_cast<int>(::SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0));
}

// Builds a column with fixed id, title, url and templates, plus the given period. The returned
// pointer is the object added under the root, so tests edit and save that same column.
CRssColumn* AddRss(CColumnTree& tree, int period) {
    auto* column = new CRssColumn;
    column->SetId(3);
    column->SetTitle("Planet");
    column->SetUrl("http://example.org/feed.xml");
    column->SetPeriod(period);
    column->SetRssTitle(false);
    column->SetOutputTexts("<ul>", "<li>{item.title}</li>", "</ul>");
    // The order of the rules matters. The filters edit removes the first rule, "spam", and the OK
    // run expects "ads" to be the one left.
    for (const char* pattern : {"spam", "ads"}) {
        CRssFilterRule rule;
        rule.SetPattern(pattern);
        column->GetFilters().push_back(rule);
    }
    tree.GetRoot().AddChild(column);
    return column;
}

// Photographs every page of a sheet (then Cancel), returning the page titles.
Titles PhotographAndCancel(CPropertySheetDlg& sheet, const std::string& name,
                           std::string* caption = nullptr) {
    Titles titles;
    // The titles are read before any page is selected. Then each page is selected by index and
    // shown, so each screenshot holds one page, numbered from 1.
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        if (caption)
            *caption = d.Caption();
        titles = SheetPageTitles(d.Hwnd());
        for (size_t i = 0; i < titles.size(); ++i) {
            SelectSheetPage(d.Hwnd(), static_cast<int>(i));
            ::UpdateWindow(d.Hwnd());
            SaveScreenShot(d.Hwnd(), name + "-" + std::to_string(i + 1));
        }
        d.Click(IDCANCEL);
    });
    // Cancel ends every sheet here with 2, the value of IDCANCEL.
    EXPECT_EQ(sheet.DoModal(nullptr), 2);
    return titles;
}

} // namespace

TEST(FeedSheets, TitlesAndPagesInOrder) {
    InitDialogControls();
    CColumnTree tree;
    // A period of 1800 seconds.
    CRssColumn* rss = AddRss(tree, 1800);
    std::string caption;
    {
        CRssColumnPropertySheet sheet(*rss);
        EXPECT_EQ(
            PhotographAndCancel(sheet, "sheet-rss", &caption),
            (Titles{"General", "Update", "Output Templates", "Filters", "Actions", "Archive"}));
        EXPECT_EQ(caption, "RSS Feed Properties");
    }
    {
        CPluginColumn plugin;
        plugin.SetTitle("Mail");
        CPluginColumnPropertySheet sheet(plugin, nullptr);
        EXPECT_EQ(PhotographAndCancel(sheet, "sheet-plugin", &caption),
                  (Titles{"General", "Plugin Settings", "Update", "Actions", "Archive"}));
        EXPECT_EQ(caption, "Plugin Feed Properties");
    }
    // Shared starting values for the two single-page sheets; the Update sheet opens on a period of
    // 3600.
    CFeedColumnValues start;
    start.period = 3600;
    {
        CUpdateIntervalSheet sheet(start);
        EXPECT_EQ(PhotographAndCancel(sheet, "sheet-update-interval", &caption), Titles{"Update"});
        EXPECT_EQ(caption, "Update");
    }
    {
        CArchivingSheet sheet(start);
        EXPECT_EQ(PhotographAndCancel(sheet, "sheet-archiving", &caption), Titles{"Archive"});
        EXPECT_EQ(caption, "Archive");
    }
}

TEST(FeedSheets, UpdateAndArchivePagesOpenFromTheStoredValues) {
    InitDialogControls();
    // The period in seconds, the radio expected to be on at opening, the list's selected index,
    // and the custom edit's hh:mm:ss text. For example, 5400 s is 1 h 30 min, so "01:30:00"; 0
    // shows "00:00:00" under manual.
    struct Case {
        int period;
        int radio;
        int listIndex;
        const char* text;
    } cases[] = {{1800, IDC_UPDATE_EVERY, 1, "00:30:00"},
                 {5400, IDC_UPDATE_CUSTOM, 2, "01:30:00"},
                 {0, IDC_UPDATE_MANUAL, 2, "00:00:00"}};
    for (const Case& c : cases) {
        CFeedColumnValues values;
        values.period = c.period;
        values.archiveEnabled = false;
        values.archiveDepth = 40;
        CUpdateIntervalSheet sheet(values);
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            HWND page = VisiblePage(d.Hwnd());
            EXPECT_TRUE(Checked(page, c.radio)) << c.period;
            EXPECT_EQ(ComboSelection(page, IDC_UPDATE_LIST), c.listIndex) << c.period;
            EXPECT_EQ(Text(page, IDC_UPDATE_CUSTOM_TEXT), c.text);
            // Only the control that belongs to the checked radio is enabled: the list under
            // "every", the edit under custom.
            EXPECT_EQ(Enabled(page, IDC_UPDATE_LIST), c.radio == IDC_UPDATE_EVERY);
            EXPECT_EQ(Enabled(page, IDC_UPDATE_CUSTOM_TEXT), c.radio == IDC_UPDATE_CUSTOM);
            // "Only manual check" stores 0 whatever the edit holds.
            ::SetDlgItemTextA(page, IDC_UPDATE_CUSTOM_TEXT, "05:00:00");
            // The radio sits on the page, not on the sheet, so the page handle is wrapped in a
            // Dialog for Click to reach it.
            CDialogDriver::Dialog(page, 0).Click(IDC_UPDATE_MANUAL);
            d.Click(IDOK);
        });
        // OK ends the sheet with 1, the value of IDOK.
        EXPECT_EQ(sheet.DoModal(nullptr), 1);
        EXPECT_EQ(sheet.Values().period, 0);
    }

    // Archiving starts off with a depth of 40, yet both edits open empty and "by days" is checked.
    CFeedColumnValues values;
    values.archiveEnabled = false;
    values.archiveDepth = 40;
    CArchivingSheet sheet(values);
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        HWND page = VisiblePage(d.Hwnd());
        EXPECT_EQ(Text(page, IDC_ARCHIVE_RECORDS), "");
        EXPECT_EQ(Text(page, IDC_ARCHIVE_DAYS), "");
        EXPECT_TRUE(Checked(page, IDC_ARCHIVE_BY_DAYS));
        for (int id :
             {IDC_ARCHIVE_BY_RECORDS, IDC_ARCHIVE_BY_DAYS, IDC_ARCHIVE_RECORDS, IDC_ARCHIVE_DAYS})
            EXPECT_FALSE(Enabled(page, id)) << id;
        CDialogDriver::Dialog p(page, 0);
        // Ticking the enable box is what turns the method radios and edits on.
        p.Click(IDC_ARCHIVE_ENABLE);
        EXPECT_TRUE(Enabled(page, IDC_ARCHIVE_RECORDS));
        p.Click(IDC_ARCHIVE_BY_RECORDS);
        ::SetDlgItemTextA(page, IDC_ARCHIVE_RECORDS, "25");
        d.Click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(nullptr), 1);
    EXPECT_TRUE(sheet.Values().archiveEnabled);
    EXPECT_TRUE(sheet.Values().archiveByRecords);
    // The depth comes from the records edit, "25", not from the 40 the sheet opened with.
    EXPECT_EQ(sheet.Values().archiveDepth, 25);
}

TEST(FeedSheets, RssSheetOkWritesTheColumnAndCancelLeavesIt) {
    InitDialogControls();
    CRssColumn::RegisterKind();
    TempDir dir;
    CColumnTree tree;
    CRssColumn* column = AddRss(tree, 1800);
    ASSERT_TRUE(SaveColumns(tree, dir.Path()));
    // The file saved before either run, kept so that re-saving after Cancel can be compared byte
    // for byte.
    const std::string before = ReadFile(dir.File("columns.dat"));

    // The same edits either way: a new title, manual checks, the first filter removed and the
    // second moved up (nothing to move), a limit.
    auto edit = [](CDialogDriver::Dialog& d, int button) {
        // The same steps run on the live pages in both runs; only the final button differs.
        HWND sheet = d.Hwnd();
        HWND general = VisiblePage(sheet);
        EXPECT_EQ(Text(general, IDC_FEED_TITLE), "Planet");
        ::SetDlgItemTextA(general, IDC_FEED_TITLE, "Planet Renamed");
        // Page indices follow the title order: 0 General, 1 Update, 2 Output Templates, 3 Filters.
        SelectSheetPage(sheet, 1);
        HWND update = VisiblePage(sheet);
        EXPECT_TRUE(Checked(update, IDC_UPDATE_EVERY));
        // A period of 1800 opens with "every" checked and list index 1, as in the stored-values
        // test.
        EXPECT_EQ(ComboSelection(update, IDC_UPDATE_LIST), 1);
        CDialogDriver::Dialog(update, 0).Click(IDC_UPDATE_MANUAL);
        SelectSheetPage(sheet, 2);
        HWND output = VisiblePage(sheet);
        EXPECT_EQ(Text(output, IDC_OUTPUT_LIMIT), "unlimited");
        ::SetDlgItemTextA(output, IDC_OUTPUT_LIMIT, "12");
        SelectSheetPage(sheet, 3);
        HWND filters = VisiblePage(sheet);
        // ASSERT inside the lambda returns from the lambda only, so a failure here skips the final
        // click.
        ASSERT_EQ(::SendDlgItemMessageA(filters, IDC_FILTERS_LIST, LB_GETCOUNT, 0, 0), 2);
        ::SendDlgItemMessageA(filters, IDC_FILTERS_LIST, LB_SETCURSEL, 0, 0);
        // With the first rule selected, Remove takes "spam" away and the count goes from 2 to 1.
        CDialogDriver::Dialog(filters, 0).Click(IDC_FILTERS_REMOVE);
        EXPECT_EQ(::SendDlgItemMessageA(filters, IDC_FILTERS_LIST, LB_GETCOUNT, 0, 0), 1);
        ::SendDlgItemMessageA(filters, IDC_FILTERS_LIST, LB_SETCURSEL, 0, 0);
        // The remaining rule is at index 0, so Up must leave the list as it is.
        CDialogDriver::Dialog(filters, 0).Click(IDC_FILTERS_UP);
        d.Click(button);
    };

    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) { edit(d, IDCANCEL); });
        // Run returns false on Cancel. Title, period and both filters must be unchanged, and the
        // new save must match the old bytes.
        EXPECT_FALSE(CRssColumnPropertySheet::Run(*column, nullptr));
    }
    EXPECT_EQ(column->GetOwnTitle(), "Planet");
    EXPECT_EQ(column->GetPeriod(), 1800);
    EXPECT_EQ(column->GetFilters().size(), 2u);
    ASSERT_TRUE(SaveColumns(tree, dir.Path()));
    EXPECT_EQ(ReadFile(dir.File("columns.dat")), before);

    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) { edit(d, IDOK); });
        // Run returns true on OK, and every edit reaches the column.
        EXPECT_TRUE(CRssColumnPropertySheet::Run(*column, nullptr));
    }
    EXPECT_EQ(column->GetOwnTitle(), "Planet Renamed");
    // Manual checks store a period of 0.
    EXPECT_EQ(column->GetPeriod(), 0);
    EXPECT_EQ(column->GetMaxOccure(), 12);
    ASSERT_EQ(column->GetFilters().size(), 1u);
    EXPECT_EQ(column->GetFilters().front().GetPattern(), "ads");
    ASSERT_TRUE(SaveColumns(tree, dir.Path()));
    // The saved file now differs from the snapshot, so the OK edits reach columns.dat.
    EXPECT_NE(ReadFile(dir.File("columns.dat")), before);
}

// The sheet is open while the frame's timers run: an update that moves the column to a
// permanently redirected address and gives it the feed's title meanwhile is not undone by OK;
// what the user changed in the sheet is written.
TEST(FeedSheets, RssSheetOkKeepsARedirectMadeWhileItWasOpen) {
    InitDialogControls();
    CColumnTree tree;
    CRssColumn* column = AddRss(tree, 1800);
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        SelectSheetPage(d.Hwnd(), 1);
        // Manual checks is the only change made through the sheet.
        CDialogDriver::Dialog(VisiblePage(d.Hwnd()), 0).Click(IDC_UPDATE_MANUAL);
        // The url and title are changed on the column itself while the sheet is open, the way a
        // running update would change them.
        EXPECT_TRUE(column->SetRedirectedUrl("http://example.org/feed.xml",
                                             "http://example.org/moved.xml"));
        column->SetTitle("Planet (from the feed)");
        d.Click(IDOK);
    });
    EXPECT_TRUE(CRssColumnPropertySheet::Run(*column, nullptr));
    // After OK the redirected url and the new title stay. Only the period comes from the sheet,
    // and the filters keep both rules.
    EXPECT_EQ(column->GetUrl(), "http://example.org/moved.xml");
    EXPECT_EQ(column->GetOwnTitle(), "Planet (from the feed)");
    EXPECT_EQ(column->GetPeriod(), 0);
    EXPECT_EQ(column->GetFilters().size(), 2u);
}

TEST(FeedSheets, FilterRuleAddedThroughItsDialog) {
    InitDialogControls();
    CColumnTree tree;
    CRssColumn* column = AddRss(tree, 600);
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        // Index 0 is the sheet. Add opens the Filter Properties dialog, which reaches this same
        // callback with a later index and ends there. That is why the count is already 3 when
        // Click returns.
        if (d.Index() == 0) {
            SelectSheetPage(d.Hwnd(), 3);
            HWND filters = VisiblePage(d.Hwnd());
            CDialogDriver::Dialog(filters, 0).Click(IDC_FILTERS_ADD);
            EXPECT_EQ(::SendDlgItemMessageA(filters, IDC_FILTERS_LIST, LB_GETCOUNT, 0, 0), 3);
            d.Click(IDOK);
            return;
        }
        // The Filter Properties dialog over a new rule.
        EXPECT_EQ(d.Caption(), "Filter Properties");
        d.SetText(IDC_FILTER_TEXT, "crypto");
        ::SendDlgItemMessageA(d.Hwnd(), IDC_FILTER_FIELD, CB_SETCURSEL, 2, 0);  // title
        ::SendDlgItemMessageA(d.Hwnd(), IDC_FILTER_ACTION, CB_SETCURSEL, 2, 0); // mark read
        SaveScreenShot(d.Hwnd(), "dialog-filter-properties");
        d.Click(IDOK);
    });
    EXPECT_TRUE(CRssColumnPropertySheet::Run(*column, nullptr));
    ASSERT_EQ(column->GetFilters().size(), 3u);
    const CRssFilterRule& rule = column->GetFilters().back();
    // Index 2 of the field combo must give TITLE, and index 2 of the action combo must give
    // MARK_READ.
    EXPECT_EQ(rule.GetPattern(), "crypto");
    EXPECT_EQ(rule.GetFields(), CFilterRuleBase::TITLE);
    EXPECT_EQ(rule.GetAction(), CFilterRuleBase::MARK_READ);
}

namespace {

// A bare procedure for the plug-in page; it answers TRUE only to WM_INITDIALOG.
INT_PTR CALLBACK PluginPageProc(HWND, UINT msg, WPARAM, LPARAM) {
    return msg == WM_INITDIALOG;
}

// A plug-in's settings page: one edit that holds the settings text.
class CEditPlugin : public CPluginOptionsSource {
public:
    // Builds the page from an in-memory template: a child dialog with one edit, id 100, created
    // under the sheet. The handle is kept so the test can check that it is the page on show.
    HWND CreateOptionsPage(HWND sheet) override {
        CDialogTemplate t(WS_CHILD | DS_CONTROL | DS_SETFONT, WS_EX_CONTROLPARENT, 0, 0, 200, 80,
                          "", "MS Shell Dlg", 8);
        t.AddControl(CDialogTemplate::Edit, 100, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                     7, 7, 180, 14, "");
        m_page = ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr), t.Get(), sheet,
                                              PluginPageProc, 0);
        return m_page;
    }
    // Counts each call; the test expects exactly one per run of the sheet.
    void SetupOptions(const std::string& settings, HWND page) override {
        ++m_setups;
        ::SetDlgItemTextA(page, 100, settings.c_str());
    }
    // When refusing, it returns false and leaves settings as it was. The test then expects the
    // column to keep its old text.
    bool GetOptionsData(HWND page, std::string& settings) override {
        if (m_refuse)
            return false;
        // The buffer allows up to 39999 characters. The resize keeps only the length
        // GetDlgItemTextA reports, so no trailing zeros reach settings.
        std::string text(40000, '\0');
        text.resize(static_cast<size_t>(::GetDlgItemTextA(page, 100, &text[0], 40000)));
        settings = text;
        return true;
    }
    HWND m_page = nullptr;
    int m_setups = 0;
    bool m_refuse = false;
};

} // namespace

TEST(FeedSheets, PluginSettingsPageKeepsLongTextsAndRefusals) {
    InitDialogControls();
    // 10 + 5000 + 11 = 5021 characters, well past the 512-byte reads used elsewhere in this file.
    const std::string longText = "<settings>" + std::string(5000, 'x') + "</settings>";
    for (bool refuse : {false, true}) {
        CPluginColumn plugin;
        plugin.SetTitle("Mail");
        plugin.SetPluginSettings(longText);
        CEditPlugin source;
        source.m_refuse = refuse;
        std::string shown;
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            SelectSheetPage(d.Hwnd(), 1);
            EXPECT_EQ(VisiblePage(d.Hwnd()), source.m_page);
            // 8000 bytes hold all 5021 characters, so the comparison sees the whole text.
            char text[8000] = {};
            ::GetDlgItemTextA(source.m_page, 100, text, sizeof text);
            shown = text;
            ::SetDlgItemTextA(source.m_page, 100, (longText + "y").c_str());
            ::UpdateWindow(d.Hwnd());
            if (!refuse)
                SaveScreenShot(d.Hwnd(), "sheet-plugin-settings");
            d.Click(IDOK);
        });
        // Run still returns true when the plug-in refuses. The refusal only means the old settings
        // are kept.
        EXPECT_TRUE(CPluginColumnPropertySheet::Run(plugin, &source, nullptr));
        EXPECT_EQ(shown, longText);
        // Selecting the page and pressing OK must fill the page only once.
        EXPECT_EQ(source.m_setups, 1);
        EXPECT_EQ(plugin.GetPluginSettings(), refuse ? longText : longText + "y");
    }
}

TEST(FeedSheets, SeveralFeedsOfferUpdateOnStartOnlyWithManualChecks) {
    InitDialogControls();
    CFeedColumnValues values;
    values.period = 600;
    CUpdateIntervalSheet sheet(values);
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        HWND page = VisiblePage(d.Hwnd());
        CDialogDriver::Dialog p(page, 0);
        EXPECT_TRUE(Enabled(page, IDC_UPDATE_ON_START)); // at opening, whatever the period
        p.Click(IDC_UPDATE_CUSTOM);
        // Custom disables the update-on-start box, and manual enables it again.
        EXPECT_FALSE(Enabled(page, IDC_UPDATE_ON_START));
        EXPECT_TRUE(Enabled(page, IDC_UPDATE_CUSTOM_TEXT));
        p.Click(IDC_UPDATE_MANUAL);
        EXPECT_TRUE(Enabled(page, IDC_UPDATE_ON_START));
        EXPECT_FALSE(Enabled(page, IDC_UPDATE_LIST));
        p.Click(IDC_UPDATE_EVERY);
        EXPECT_FALSE(Enabled(page, IDC_UPDATE_ON_START));
        ::SendDlgItemMessageA(page, IDC_UPDATE_LIST, CB_SETCURSEL, 4, 0);
        p.Click(IDC_UPDATE_SOUND);
        d.Click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(nullptr), 1);
    // The period comes from list index 4, because "every" was the last radio chosen.
    EXPECT_EQ(sheet.Values().period, 604800);
    EXPECT_TRUE(sheet.Values().sound);
}
