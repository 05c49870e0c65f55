// The import dialogs from their resources: the catalogue's groups as checkable rows with
// Select All / Deselect All and the OPML path; the candidate list with its filter ("No Filter"
// twice refills once), row texts supplied on demand, and copies of the checked rows on OK.
#include "dialogs/win/FeedCatalogDialog.h"
#include "dialogs/win/ImportFeedsDialog.h"

#include "framework/win/DialogDriver.h"
#include "resources/MoreDialogIds.h"
#include "tests/controls/win/ScreenShot.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs during static initialisation, before any test opens a dialog, so the list views and
// standard controls in the dialog resources have registered classes. The bool itself is never
// read.
const bool g_commonControls = [] {
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    return ::InitCommonControlsEx(&icc) != FALSE;
}();

// Asks the list for the text of one cell through LVM_GETITEMTEXTA. Going through the control,
// rather than a stored copy, also covers rows whose text is supplied on demand. The zeroed buffer
// yields "" when nothing is returned; texts over 255 chars are cut.
std::string RowText(HWND list, int row, int column) {
    char buffer[256] = {};
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = sizeof(buffer);
    ::SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return buffer;
}

int RowCount(HWND list) {
    return ListView_GetItemCount(list);
}

// One entry per row, in row order; the checkbox state is read from each row's state image.
std::vector<bool> Checks(HWND list) {
    std::vector<bool> checks;
    for (int row = 0; row < RowCount(list); ++row)
        checks.push_back(ListView_GetCheckState(list, row) != FALSE);
    return checks;
}

// A capture needs a painted window: it is shown if still hidden, then it and all its children are
// repainted synchronously before SaveScreenShot.
void Shot(HWND dialog, const char* name) {
    if (!::IsWindowVisible(dialog))
        ::ShowWindow(dialog, SW_SHOW);
    ::RedrawWindow(dialog, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SaveScreenShot(dialog, name);
}

// Picks an entry of the mode list as the user does (selection, then its notification).
void ChooseMode(HWND dialog, int mode) {
    // CB_SETCURSEL alone sends no CBN_SELCHANGE, so the notification the dialog reacts to is sent
    // by hand after it, just as a user's pick would deliver it.
    HWND modes = ::GetDlgItem(dialog, IDC_IMPORT_FEEDS_MODE);
    ::SendMessageA(modes, CB_SETCURSEL, mode, 0);
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_IMPORT_FEEDS_MODE, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(modes));
}

// Shared by the catalogue test and the resize test. The missing-file case builds its own path.
const std::string kCatalog = std::string(GP_TEST_DATA_DIR) + "/dialogs/base.xml";

} // namespace

TEST(FeedCatalogDialog, ChecksGroupsAndReturnsTheCheckedOnesWithTheOpmlPath) {
    std::vector<std::string> texts;
    std::vector<bool> afterSelectAll, afterDeselectAll;
    std::string caption;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        caption = d.Caption();
        HWND list = d.Item(IDC_FEED_CATALOG_LIST);
        for (int row = 0; row < RowCount(list); ++row)
            texts.push_back(RowText(list, row, 0));
        d.Click(IDC_FEED_CATALOG_SELECT_ALL);
        afterSelectAll = Checks(list);
        d.Click(IDC_FEED_CATALOG_DESELECT_ALL);
        afterDeselectAll = Checks(list);
        // Rows are checked in the order 3 then 0, and row 1, which stays unchecked, is the
        // selected one. So the result must follow check state in list order: row 0 news.xml, then
        // row 3 tech.xml, not click order or selection.
        ListView_SetCheckState(list, 3, TRUE);
        ListView_SetCheckState(list, 0, TRUE);
        ListView_SetItemState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ::SetFocus(list);
        d.SetText(IDC_FEED_CATALOG_OPML, "C:\\feeds\\mine.opml");
        Shot(d.Hwnd(), "select-feeds");
        d.Click(IDOK);
    });
    CFeedCatalogDialog dialog(kCatalog);
    EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
    EXPECT_EQ(caption, "Select Feeds");
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "News & Politics");
    EXPECT_EQ(texts[2], "");
    EXPECT_EQ(afterSelectAll, std::vector<bool>(4, true));
    EXPECT_EQ(afterDeselectAll, std::vector<bool>(4, false));
    ASSERT_EQ(dialog.GetChosenGroups().size(), 2u);
    EXPECT_EQ(dialog.GetChosenGroups()[0].file, "news.xml"); // list order
    EXPECT_EQ(dialog.GetChosenGroups()[1].file, "tech.xml");
    // On OK the OPML edit's text is stored in m_opmlPath exactly as typed.
    EXPECT_EQ(dialog.m_opmlPath, "C:\\feeds\\mine.opml");

    // A missing catalogue: an empty list; Cancel chooses nothing.
    int rows = -1;
    // A second driver for the second dialog. It records the row count and cancels at once.
    CDialogDriver again([&](CDialogDriver::Dialog& d) {
        rows = RowCount(d.Item(IDC_FEED_CATALOG_LIST));
        d.Click(IDCANCEL);
    });
    CFeedCatalogDialog empty(std::string(GP_TEST_DATA_DIR) + "/dialogs/missing.xml");
    EXPECT_EQ(empty.DoModal(nullptr), IDCANCEL);
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(empty.GetChosenGroups().empty());
}

TEST(ImportFeedsDialog, FiltersRefillsOnceForNoFilterAndCopiesTheCheckedRows) {
    CFeedDirectoryList candidates;
    // Column 0 shows the title, column 1 the description and column 2 the site address. Traced
    // with "garden" in exact case: Garden Weekly matches nothing, Plots matches through its
    // address, and Notes through its description. The last entry has no title and no site.
    AddFeedDirectoryEntry(candidates, "http://a.example/", "http://a.example/rss",
                          "Roses and tulips", "Garden Weekly");
    AddFeedDirectoryEntry(candidates, "http://b.example/", "http://b.example/rss", "Market news",
                          "Finance Daily");
    AddFeedDirectoryEntry(candidates, "http://garden.example/", "http://garden.example/rss", "",
                          "Plots");
    AddFeedDirectoryEntry(candidates, "http://c.example/", "http://c.example/rss", "A garden diary",
                          "Notes");
    AddFeedDirectoryEntry(candidates, "", "http://d.example/rss", "", "");

    // Snapshot of the list and dialog at one moment. fills is the dialog's own count of refills,
    // which is what shows whether a mode change or a click repopulated the list.
    struct Seen {
        int rows = 0;
        int fills = 0;
        int mode = 0;
        std::vector<std::string> titles;
    };
    Seen opened, noFilterTwice, byAll, byTitle, backToAll, noFilterAgain;
    std::string modeShown, filterTextShown;
    CImportFeedsDialog dialog(candidates);
    // The text is preset before DoModal. It appears in the edit box, but the opening list is still
    // unfiltered.
    dialog.m_filterText = "garden";
    auto look = [&](HWND list) {
        Seen s;
        s.rows = RowCount(list);
        s.fills = dialog.GetFillCount();
        s.mode = dialog.GetMode();
        for (int row = 0; row < s.rows; ++row)
            s.titles.push_back(RowText(list, row, 0));
        return s;
    };
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        HWND list = d.Item(IDC_IMPORT_FEEDS_LIST);
        modeShown = d.Text(IDC_IMPORT_FEEDS_MODE);
        filterTextShown = d.Text(IDC_IMPORT_FEEDS_FILTER_TEXT);
        opened = look(list);
        // The list is already unfiltered, so neither No Filter pick refills it and fills stays at
        // 1.
        ChooseMode(d.Hwnd(), ImportFilterNone);
        ChooseMode(d.Hwnd(), ImportFilterNone);
        noFilterTwice = look(list);
        // Picking a filtering mode alone leaves the list as it is; only the Filter button refills
        // it, taking fills to 2.
        ChooseMode(d.Hwnd(), ImportFilterAll); // waits for "Filter!"
        d.Click(IDC_IMPORT_FEEDS_FILTER);
        byAll = look(list);
        ChooseMode(d.Hwnd(), ImportFilterTitle);
        // Title mode with "Garden" leaves only Garden Weekly, a third fill.
        d.SetText(IDC_IMPORT_FEEDS_FILTER_TEXT, "Garden");
        d.Click(IDC_IMPORT_FEEDS_FILTER);
        byTitle = look(list);
        ChooseMode(d.Hwnd(), ImportFilterAll);
        d.SetText(IDC_IMPORT_FEEDS_FILTER_TEXT, "garden");
        d.Click(IDC_IMPORT_FEEDS_FILTER);
        backToAll = look(list);
        // Row 0 is Plots, which has an empty description; row 1 is Notes.
        EXPECT_EQ(RowText(list, 0, 1), "");
        EXPECT_EQ(RowText(list, 0, 2), "http://garden.example/");
        EXPECT_EQ(RowText(list, 1, 0), "Notes");
        EXPECT_EQ(RowText(list, 1, 1), "A garden diary");
        EXPECT_EQ(RowText(list, 1, 2), "http://c.example/");
        d.Click(IDC_IMPORT_FEEDS_SELECT_ALL);
        EXPECT_EQ(Checks(list), std::vector<bool>(2, true));
        d.Click(IDC_IMPORT_FEEDS_DESELECT_ALL);
        EXPECT_EQ(Checks(list), std::vector<bool>(2, false));
        // Rows 1 and 0 are checked, so the copies come back in row order, Plots then Notes.
        ListView_SetCheckState(list, 1, TRUE);
        ListView_SetCheckState(list, 0, TRUE);
        ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ::SetFocus(list);
        Shot(d.Hwnd(), "import-feeds");
        d.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(nullptr), IDOK);

    EXPECT_EQ(modeShown, "Title");
    EXPECT_EQ(filterTextShown, "garden");
    EXPECT_EQ(opened.rows, 5); // no filter at opening, whatever the text
    EXPECT_EQ(opened.fills, 1);
    EXPECT_EQ(opened.mode, ImportFilterNone);
    EXPECT_EQ(noFilterTwice.fills, 1);
    EXPECT_EQ(noFilterTwice.rows, 5);
    // Exact case: "Garden Weekly" is not found by "garden".
    EXPECT_EQ(byAll.titles, (std::vector<std::string>{"Plots", "Notes"}));
    EXPECT_EQ(byAll.fills, 2);
    EXPECT_EQ(byTitle.titles, (std::vector<std::string>{"Garden Weekly"}));
    // Fill count traced: 1 at opening, 2 after All, 3 after Title, 4 after All again.
    EXPECT_EQ(backToAll.fills, 4);
    EXPECT_EQ(backToAll.mode, ImportFilterAll);

    const CFeedDirectoryList& chosen = dialog.GetChosen();
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0]->GetTitle(), "Plots"); // row order
    EXPECT_EQ(chosen[1]->GetTitle(), "Notes");
    // The chosen entries are new objects equal in content, so the candidates can be freed
    // independently of them.
    EXPECT_NE(chosen[0].get(), candidates[2].get()); // copies
    EXPECT_EQ(chosen[0]->GetFeedUrl(), "http://garden.example/rss");
    EXPECT_EQ(dialog.m_filterText, "garden");

    // Choosing "No Filter" from a filtered list applies at once, and only once.
    Seen first, second;
    // A fresh dialog over the same candidates; the first dialog left them unchanged.
    CImportFeedsDialog again(candidates);
    CDialogDriver driver2([&](CDialogDriver::Dialog& d) {
        HWND list = d.Item(IDC_IMPORT_FEEDS_LIST);
        ChooseMode(d.Hwnd(), ImportFilterDescription);
        d.SetText(IDC_IMPORT_FEEDS_FILTER_TEXT, "news");
        // Description mode with "news" keeps only "Market news": one row, fills 2, counting the
        // opening fill.
        d.Click(IDC_IMPORT_FEEDS_FILTER);
        first = {RowCount(list), again.GetFillCount(), again.GetMode(), {}};
        // From a filtered list, the first No Filter pick refills at once without the button (fills
        // 3, all 5 rows back). The second pick changes nothing.
        ChooseMode(d.Hwnd(), ImportFilterNone);
        ChooseMode(d.Hwnd(), ImportFilterNone);
        second = {RowCount(list), again.GetFillCount(), again.GetMode(), {}};
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(again.DoModal(nullptr), IDCANCEL);
    EXPECT_EQ(first.rows, 1);
    EXPECT_EQ(first.fills, 2);
    EXPECT_EQ(second.rows, 5);
    EXPECT_EQ(second.fills, 3);
    EXPECT_EQ(second.mode, ImportFilterNone);
    EXPECT_TRUE(again.GetChosen().empty());
}

// Both check-list dialogs grow as the user sizes them: the list takes the room, "Select All"
// and "Deselect All" stay at the bottom left, OK and Cancel at the bottom right, the dialog's
// own controls follow their edges; it never shrinks below its first size.
TEST(CheckListDialogs, ControlsFollowTheSizeAndTheFirstSizeIsTheSmallest) {
    // One candidate is enough for the import dialog to build its list.
    CFeedDirectoryList candidates;
    AddFeedDirectoryEntry(candidates, "http://a.example/", "http://a.example/rss", "", "A");
    struct Move {
        int id;
        int dx, dy, dw, dh; // how its rectangle changes for the dialog grown by 120 x 90
    };
    // The list grows by the full 120 x 90 and OK and Cancel shift by it. The list's id 0 is
    // replaced per case.
    const std::vector<Move> common = {{0, 0, 0, 120, 90}, // the list, id filled in below
                                      {IDOK, 120, 90, 0, 0},
                                      {IDCANCEL, 120, 90, 0, 0}};
    struct Case {
        const char* name;
        int list, selectAll, deselectAll;
        std::vector<Move> own;
        // Creates and runs the dialog. The driver built just before it in the loop handles the
        // dialog this opens.
        std::function<INT_PTR()> run;
    };
    const Case cases[] = {
        {"catalog",
         IDC_FEED_CATALOG_LIST,
         IDC_FEED_CATALOG_SELECT_ALL,
         IDC_FEED_CATALOG_DESELECT_ALL,
         {{IDC_FEED_CATALOG_OPML, 0, 90, 120, 0}, {IDC_FEED_CATALOG_BROWSE, 120, 90, 0, 0}},
         [] { return CFeedCatalogDialog(kCatalog).DoModal(nullptr); }},
        {"import",
         IDC_IMPORT_FEEDS_LIST,
         IDC_IMPORT_FEEDS_SELECT_ALL,
         IDC_IMPORT_FEEDS_DESELECT_ALL,
         {{IDC_IMPORT_FEEDS_FILTER_TEXT, 0, 0, 120, 0}, {IDC_IMPORT_FEEDS_FILTER, 120, 0, 0, 0}},
         [&candidates] { return CImportFeedsDialog(candidates).DoModal(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Move> moves = common;
        moves[0].id = c.list;
        // Select All and Deselect All only move down by 90, so they stay at the bottom left.
        moves.push_back({c.selectAll, 0, 90, 0, 0});
        moves.push_back({c.deselectAll, 0, 90, 0, 0});
        moves.insert(moves.end(), c.own.begin(), c.own.end());
        std::vector<RECT> before, after;
        RECT first = {}, shrunk = {};
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            // Rectangles are mapped from screen to dialog client coordinates, so they measure each
            // control's place inside the dialog whatever the dialog's own position.
            auto rectOf = [&d](int id) {
                RECT rc = {};
                ::GetWindowRect(d.Item(id), &rc);
                ::MapWindowPoints(nullptr, d.Hwnd(), reinterpret_cast<POINT*>(&rc), 2);
                return rc;
            };
            ::GetWindowRect(d.Hwnd(), &first);
            for (const Move& m : moves)
                before.push_back(rectOf(m.id));
            ::SetWindowPos(d.Hwnd(), nullptr, 0, 0, first.right - first.left + 120,
                           first.bottom - first.top + 90, SWP_NOMOVE | SWP_NOZORDER);
            for (const Move& m : moves)
                after.push_back(rectOf(m.id));
            ::SetWindowPos(d.Hwnd(), nullptr, 0, 0, 50, 40, SWP_NOMOVE | SWP_NOZORDER);
            ::GetWindowRect(d.Hwnd(), &shrunk);
            d.Click(IDCANCEL);
        });
        EXPECT_EQ(c.run(), IDCANCEL);
        ASSERT_EQ(after.size(), moves.size());
        // Each control's offset and size change are compared with its expected Move; its id is
        // printed on failure.
        for (size_t i = 0; i < moves.size(); ++i) {
            const Move& m = moves[i];
            EXPECT_EQ(after[i].left - before[i].left, m.dx) << m.id;
            EXPECT_EQ(after[i].top - before[i].top, m.dy) << m.id;
            EXPECT_EQ((after[i].right - after[i].left) - (before[i].right - before[i].left), m.dw)
                << m.id;
            EXPECT_EQ((after[i].bottom - after[i].top) - (before[i].bottom - before[i].top), m.dh)
                << m.id;
        }
        EXPECT_EQ(shrunk.right - shrunk.left, first.right - first.left);
        EXPECT_EQ(shrunk.bottom - shrunk.top, first.bottom - first.top);
    }
}
