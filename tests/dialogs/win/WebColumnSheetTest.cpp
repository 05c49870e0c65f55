// The web column's sheet "Feed Properties" driven like a user over a fixture web column whose
// page is a local file: its seven pages in order; a search template added through "Edit
// Search Template" (its pattern built from a selection in the page view), a pattern in error
// refused, Search writing the records found, Delete; an output template added; Cancel leaving
// the column as it was and OK writing every edit back; "Test it!" against a server on
// 127.0.0.1 and against a port nobody listens on; the page view showing a page in its own code
// page. Every dialog is photographed.
#include "tests/mainwindow/win/LoopbackHttpServer.h" // winsock2.h before windows.h

#include "columns/OutputTemplate.h"
#include "columns/SearchTemplate.h"
#include "columns/WebColumn.h"
#include "dialogs/win/OutputTemplateDialog.h"
#include "dialogs/PatternBuilder.h"
#include "dialogs/win/SearchTemplateEditor.h"
#include "dialogs/win/WebColumnPropertySheet.h"
#include "controls/win/MessageBoxLayout.h"
#include "foundation/Charset.h"
#include "framework/win/DialogDriver.h"
#include "framework/win/DialogTask.h"
#include "resources/DialogIds.h"
#include "resources/WebEditorIds.h"
#include "tests/controls/win/ScreenShot.h"
#include "tests/dialogs/win/SheetTestSupport.h"
#include "tests/support/TestSupport.h"

#include <Scintilla.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

using TestSupport::TempDir;

namespace {

// The fixture page has three table rows, each holding a cell of class news with one link. Tests
// select inside "Second story", search these rows, and compute the expected offsets with find on
// this same string.
const char kPage[] = "<html><body><table>\n"
                     "<tr><td class=\"news\"><a href=\"/1\">First story</a></td></tr>\n"
                     "<tr><td class=\"news\"><a href=\"/2\">Second story</a></td></tr>\n"
                     "<tr><td class=\"news\"><a href=\"/3\">Third story</a></td></tr>\n"
                     "</table></body></html>\n";

// This builds a column that reads a local file. It has id 21, title Stories, a 3600-second period,
// charset 2 and one search template named rows. The sheet tests read these values back, and Cancel
// must leave them as they are.
std::unique_ptr<CWebColumn> MakeColumn(const std::string& pagePath) {
    auto column = std::make_unique<CWebColumn>();
    column->SetId(21);
    column->SetTitle("Stories");
    column->SetLocalFile(true);
    column->SetUrl(pagePath);
    column->SetPeriod(3600);
    // The charset of 2 appears on the General page as selection 2 of the encoding combo box.
    column->SetCharset(2);
    auto search = std::make_unique<CSearchTemplate>();
    search->SetName("rows");
    search->SetPattern("<tr>{row}</tr>", 135);
    column->AddSearchTemplate(std::move(search));
    return column;
}

// Up to 4,095 characters are read, plus the terminator; longer text comes back cut.
std::string Text(HWND window, int id) {
    char text[4096] = {};
    ::GetDlgItemTextA(window, id, text, sizeof text);
    return text;
}

int Rows(HWND page, int id) {
    return static_cast<int>(::SendDlgItemMessageA(page, id, LVM_GETITEMCOUNT, 0, 0));
}

// The selected and focused bits are set only on the given row. stateMask limits the change to
// those two bits, and the other rows are not addressed.
void SelectRow(HWND page, int id, int row) {
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendDlgItemMessageA(page, id, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                          reinterpret_cast<LPARAM>(&item));
}

// Press wraps any window, such as a sheet page, in a driver Dialog with index 0. This gives the
// driver's click to buttons that are not on a dialog the driver itself opened.
void Press(HWND window, int id) {
    CDialogDriver::Dialog(window, 0).Click(id);
}

// PSM_GETCURRENTPAGEHWND returns the page window the property sheet shows now. After a
// PSM_SETCURSEL it returns the newly selected page.
HWND CurrentEditorPage(HWND sheet) {
    return reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

// Runs each dialog the driver sees through the script of its index.
class CScripted {
public:
    using Step = std::function<void(CDialogDriver::Dialog&)>;
    // Calling On again for the same index replaces the earlier step.
    void On(int index, Step step) { m_steps[index] = std::move(step); }
    // The returned script captures this, so the CScripted object must outlive the driver that runs
    // it. Every test declares it before the driver.
    CDialogDriver::Script Script() {
        return [this](CDialogDriver::Dialog& d) {
            auto it = m_steps.find(d.Index());
            // A dialog with no step counts as a failure. Escape still closes it, so the run goes
            // on and does not wait forever on that dialog.
            if (it == m_steps.end()) {
                ADD_FAILURE() << "unexpected dialog " << d.Index() << " " << d.Caption();
                d.PressEscape();
                return;
            }
            it->second(d);
        };
    }

private:
    std::map<int, Step> m_steps;
};

} // namespace

TEST(WebColumnSheet, PagesInOrder) {
    InitDialogControls();
    TempDir dir;
    auto column = MakeColumn(dir.File("page.html"));
    std::vector<std::string> titles;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        // The titles are read from the sheet's list box while the sheet is open. They are compared
        // only after Run returns.
        titles = SheetPageTitles(d.Hwnd());
        EXPECT_EQ(d.Caption(), "Feed Properties");
        HWND general = VisiblePage(d.Hwnd());
        EXPECT_EQ(Text(general, IDC_WEB_TITLE), "Stories");
        EXPECT_EQ(::SendDlgItemMessageA(general, IDC_WEB_ENCODING, CB_GETCURSEL, 0, 0), 2);
        SaveScreenShot(d.Hwnd(), "sheet-web-general");
        // shots[0] is null because page 0 was photographed just above, and the loop starts at 1.
        const char* const shots[] = {nullptr,
                                     "sheet-web-search",
                                     "sheet-web-output",
                                     "sheet-web-update",
                                     "sheet-web-filters",
                                     "sheet-web-actions",
                                     "sheet-web-archive"};
        // Each page is selected as if clicked in the list, painted at once with UpdateWindow, then
        // photographed.
        for (int page = 1; page < 7; ++page) {
            SelectSheetPage(d.Hwnd(), page);
            ::UpdateWindow(d.Hwnd());
            SaveScreenShot(d.Hwnd(), shots[page]);
        }
        d.Click(IDCANCEL);
    });
    // The sheet was closed with Cancel, so Run returns false.
    EXPECT_FALSE(CWebColumnPropertySheet::Run(*column, nullptr));
    const std::vector<std::string> expected = {"General", "Search Templates", "Output Templates",
                                               "Update",  "Filters",          "Actions",
                                               "Archive"};
    EXPECT_EQ(titles, expected);
}

// The web sheet's Filters page edits the sheet's copy of the column: Cancel leaves the rules
// as they were, OK writes the removal, the move and the rule added through its dialog back.
TEST(WebColumnSheet, FiltersRemovedMovedAndAdded) {
    InitDialogControls();
    TempDir dir;
    auto column = MakeColumn(dir.File("page.html"));
    column->SetFilters({CFilterRule("ads", "yes", "decline", "any"),
                        CFilterRule("sale", "yes", "decline", "title"),
                        CFilterRule("news", "yes", "mark_read", "all")});
    // patterns reads the rules of the column itself, not those of the sheet's copy. It shows only
    // what OK wrote back.
    auto patterns = [&] {
        std::vector<std::string> out;
        for (const CFilterRule& rule : column->GetFilters())
            out.push_back(rule.GetPattern());
        return out;
    };
    // run opens the sheet once, makes the same edits and closes it with the given button. Dialog 0
    // is the sheet, and dialog 1 is the filter dialog that Add opens.
    auto run = [&](int button) {
        CScripted script;
        script.On(0, [&](CDialogDriver::Dialog& d) {
            // Page 4 is Filters, following the order that PagesInOrder checks.
            SelectSheetPage(d.Hwnd(), 4);
            HWND filters = VisiblePage(d.Hwnd());
            ASSERT_EQ(::SendDlgItemMessageA(filters, IDC_FILTERS_LIST, LB_GETCOUNT, 0, 0), 3);
            ::SendDlgItemMessageA(filters, IDC_FILTERS_LIST, LB_SETCURSEL, 0, 0);
            // Removing row 0 (ads) leaves sale and news.
            Press(filters, IDC_FILTERS_REMOVE);
            EXPECT_EQ(::SendDlgItemMessageA(filters, IDC_FILTERS_LIST, LB_GETCOUNT, 0, 0), 2);
            ::SendDlgItemMessageA(filters, IDC_FILTERS_LIST, LB_SETCURSEL, 0, 0);
            // Moving row 0 down turns sale, news into news, sale.
            Press(filters, IDC_FILTERS_DOWN);
            // The last one cannot go further down.
            ::SendDlgItemMessageA(filters, IDC_FILTERS_LIST, LB_SETCURSEL, 1, 0);
            // Row 1 is the last row, so pressing Down changes nothing and the order stays news,
            // sale.
            Press(filters, IDC_FILTERS_DOWN);
            // Add opens dialog 1. The rule crypto entered there is appended, giving three rows.
            Press(filters, IDC_FILTERS_ADD);
            EXPECT_EQ(::SendDlgItemMessageA(filters, IDC_FILTERS_LIST, LB_GETCOUNT, 0, 0), 3);
            d.Click(button);
        });
        script.On(1, [](CDialogDriver::Dialog& d) {
            EXPECT_EQ(d.Caption(), "Filter Properties");
            d.SetText(IDC_FILTER_TEXT, "crypto");
            d.Click(IDOK);
        });
        CDialogDriver driver(script.Script());
        return CWebColumnPropertySheet::Run(*column, nullptr);
    };

    // After Cancel, the column keeps all three original rules in their first order.
    EXPECT_FALSE(run(IDCANCEL));
    EXPECT_EQ(patterns(), (std::vector<std::string>{"ads", "sale", "news"}));
    EXPECT_TRUE(run(IDOK));
    // After OK, the column carries the removal, the move and the added rule: news, sale, crypto.
    EXPECT_EQ(patterns(), (std::vector<std::string>{"news", "sale", "crypto"}));
}

TEST(WebColumnSheet, TemplatesAddedEditedDeletedAndOkOrCancel) {
    InitDialogControls();
    TempDir dir;
    const std::string pagePath = dir.File("page.html");
    // The fixture page is written to disk, because the column and the template editor read it from
    // its file.
    std::ofstream(pagePath, std::ios::binary) << kPage;

    // The same script runs twice, on a fresh column each time. The first pass ends the sheet with
    // Cancel, the second with OK.
    for (const bool ok : {false, true}) {
        auto column = MakeColumn(pagePath);
        std::string searchResult;
        std::string builtPattern;
        int searchRowsAfterAdd = 0;
        int searchRowsAfterDelete = 0;
        CScripted script;
        script.On(0, [&](CDialogDriver::Dialog& d) {
            HWND general = VisiblePage(d.Hwnd());
            ::SetDlgItemTextA(general, IDC_WEB_TITLE, "Stories 2");
            ::SetDlgItemTextA(general, IDC_WEB_BYTES, "-100");
            SelectSheetPage(d.Hwnd(), 1);
            HWND search = VisiblePage(d.Hwnd());
            // The list starts with the single template that MakeColumn added.
            EXPECT_EQ(Rows(search, IDC_SEARCH_LIST), 1);
            Press(search, IDC_SEARCH_ADD); // dialogs 1 (editor), 2 (pattern error), 3 (search)
            // Adding stories through the editor makes two templates.
            searchRowsAfterAdd = Rows(search, IDC_SEARCH_LIST);
            Press(search, IDC_SEARCH_RUN); // dialog 4 (the page's search)
            searchResult = Text(search, IDC_SEARCH_RESULT);
            char resultClass[32] = {};
            ::GetClassNameA(::GetDlgItem(search, IDC_SEARCH_RESULT), resultClass,
                            sizeof resultClass);
            EXPECT_STREQ(resultClass, "RichEdit20A"); // the result panes are rich edits
            ::UpdateWindow(d.Hwnd());
            SaveScreenShot(d.Hwnd(), "sheet-web-search-result");
            // Row 0 is the original rows template. Deleting it leaves one row, the stories
            // template just added.
            SelectRow(search, IDC_SEARCH_LIST, 0);
            Press(search, IDC_SEARCH_DELETE);
            searchRowsAfterDelete = Rows(search, IDC_SEARCH_LIST);
            // Deleting a template also empties the result pane.
            EXPECT_EQ(Text(search, IDC_SEARCH_RESULT), "");
            SelectSheetPage(d.Hwnd(), 2);
            HWND output = VisiblePage(d.Hwnd());
            // Progress dialogs can end before the driver sees them, so the output dialog's index
            // is 3, 4 or 5. Steps 3 to 5 therefore share one handler.
            Press(output, IDC_OUTPUTS_ADD); // dialog 5 (or 4 or 3)
            EXPECT_EQ(Rows(output, IDC_OUTPUTS_LIST), 1);
            Press(output, IDC_OUTPUTS_RESULT);
            // The output shown must include "Second story", the title found by the stories
            // template.
            EXPECT_NE(Text(output, IDC_OUTPUTS_MESSAGE).find("Second story"), std::string::npos);
            ::GetClassNameA(::GetDlgItem(output, IDC_OUTPUTS_MESSAGE), resultClass,
                            sizeof resultClass);
            EXPECT_STREQ(resultClass, "RichEdit20A");
            ::UpdateWindow(d.Hwnd());
            SaveScreenShot(d.Hwnd(), "sheet-web-output-result");
            d.Click(ok ? IDOK : IDCANCEL);
        });
        // Dialog 1 is the template editor, itself a property sheet. Page 0 holds the properties
        // and page 1 the page view.
        script.On(1, [&](CDialogDriver::Dialog& d) {
            EXPECT_EQ(d.Caption(), "Edit Search Template");
            HWND props = CurrentEditorPage(d.Hwnd());
            ::SetDlgItemTextA(props, IDC_STP_NAME, "stories");
            // The page view: select the second title and build with depth 2.
            ::SendMessageA(d.Hwnd(), PSM_SETCURSEL, 1, 0);
            HWND view = CurrentEditorPage(d.Hwnd());
            const std::string shown = kPage; // an ASCII page: the component shows it byte for byte
            // at is the offset of "Second story" in the page. Selecting at to at+6 takes the word
            // "Second".
            const auto at = static_cast<WPARAM>(shown.find("Second story"));
            ::SendDlgItemMessageA(view, IDC_VIEW_SOURCE, EM_SETSEL, at, at + 6);
            EXPECT_EQ(Text(view, IDC_VIEW_DEPTH), "2");
            ::UpdateWindow(d.Hwnd());
            SaveScreenShot(d.Hwnd(), "dialog-edit-search-template-html");
            Press(view, IDC_VIEW_BUILD);
            ::SendMessageA(d.Hwnd(), PSM_SETCURSEL, 0, 0);
            builtPattern = Text(props, IDC_STP_PATTERN);
            // A pattern in error is refused (dialog 2), and the editor stays open.
            ::SetDlgItemTextA(props, IDC_STP_PATTERN, "<a>{x}{y}</a>");
            ::SendMessageA(d.Hwnd(), PSM_PRESSBUTTON, PSBTN_OK, 0);
            // The pattern with two fields in a row brought up the error message, dialog 2, and the
            // editor must still be open.
            EXPECT_TRUE(d.Exists());
            ::SetDlgItemTextA(props, IDC_STP_PATTERN, builtPattern.c_str());
            Press(props, IDC_STP_SEARCH);
            // Searching the page with the built pattern yields one record for each of the three
            // rows.
            EXPECT_EQ(Rows(props, IDC_STP_OUTPUT), 3);
            ::UpdateWindow(d.Hwnd());
            SaveScreenShot(d.Hwnd(), "dialog-edit-search-template");
            ::SendMessageA(d.Hwnd(), PSM_PRESSBUTTON, PSBTN_OK, 0);
        });
        script.On(2, [&](CDialogDriver::Dialog& d) {
            EXPECT_EQ(d.Caption(), "error");
            d.Click(IDOK);
        });
        // The searches' progress (the editor's, then the page's) ends by itself, unseen when
        // the match ends before the driver's turn; then the output template's dialog.
        const auto progressOrOutput = [&](CDialogDriver::Dialog& d) {
            // Any other caption belongs to a search's progress dialog. Returning without a click
            // lets it end by itself.
            if (d.Caption() != "Output Template Properties")
                return;
            d.SetText(IDC_OTP_LIMIT, "unlimited");
            d.SetText(IDC_OTP_PATTERN, "<p>{stories.title}</p>");
            d.Click(IDC_OTP_OUTPUT);
            SaveScreenShot(d.Hwnd(), "dialog-output-template-properties");
            d.Click(IDOK);
        };
        for (int index : {3, 4, 5})
            script.On(index, progressOrOutput);
        CDialogDriver driver(script.Script());
        // Run returns true only when the sheet was closed with OK.
        EXPECT_EQ(CWebColumnPropertySheet::Run(*column, nullptr), ok);

        // These values were recorded inside the sheet, so they hold in both passes, whatever
        // button closed it.
        EXPECT_EQ(builtPattern, "<td{*}class=\"news\"{*}>{*}<a{*}>{title}</a>");
        EXPECT_EQ(searchRowsAfterAdd, 2);
        EXPECT_EQ(searchRowsAfterDelete, 1);
        EXPECT_NE(searchResult.find("stories\r\nFirst story\r\nSecond story\r\nThird story"),
                  std::string::npos)
            << searchResult;
        // On Cancel, the title, the templates and the empty output list stay as MakeColumn made
        // them.
        if (!ok) {
            EXPECT_EQ(column->GetOwnTitle(), "Stories");
            ASSERT_EQ(column->GetSearchTemplates().size(), 1u);
            EXPECT_EQ(column->GetSearchTemplates()[0]->GetName(), "rows");
            EXPECT_TRUE(column->GetOutputTemplates().empty());
            continue;
        }
        EXPECT_EQ(column->GetOwnTitle(), "Stories 2");
        // The -100 typed into the bytes field on the General page ends as a range limit of 0.
        EXPECT_EQ(column->GetRangeLimit(), 0);
        ASSERT_EQ(column->GetSearchTemplates().size(), 1u);
        EXPECT_EQ(column->GetSearchTemplates()[0]->GetName(), "stories");
        EXPECT_EQ(column->GetSearchTemplates()[0]->GetPattern(), builtPattern);
        ASSERT_EQ(column->GetOutputTemplates().size(), 1u);
        EXPECT_EQ(column->GetOutputTemplates()[0]->GetPattern(), "<p>{stories.title}</p>");
        EXPECT_EQ(column->GetOutputTemplates()[0]->GetMaxOccure(), 0);
        // The pages did not touch the period or the charset, so they keep the values MakeColumn
        // set.
        EXPECT_EQ(column->GetPeriod(), 3600);
        EXPECT_EQ(column->GetCharset(), 2);
    }
}

TEST(WebColumnSheet, TestItTriesTheAddress) {
    InitDialogControls();
    // Port 0 lets a free port be chosen, and Port() reads the chosen port back.
    CLoopbackHttpServer server(0);
    server.AddPage("/page.html", "text/html", kPage);
    server.Start();
    // A port that was free a moment ago: nobody answers there.
    CLoopbackHttpServer closed(0);
    // The URL is built while closed still holds its port. After Stop, nothing listens there.
    const std::string closedUrl = "http://127.0.0.1:" + std::to_string(closed.Port()) + "/";
    closed.Stop();
    const std::pair<std::string, std::string> cases[] = {
        {"http://127.0.0.1:" + std::to_string(server.Port()) + "/page.html",
         " Everything  is fine"},
        {closedUrl, "No internet connection availible. Please, connect to internet"},
    };
    for (const auto& c : cases) {
        CWebColumn column;
        column.SetTitle("Remote");
        column.SetUrl(c.first);
        std::string caption;
        std::string text;
        CScripted script;
        script.On(0, [&](CDialogDriver::Dialog& d) {
            // Test is on the General page, which is visible first. Its message is dialog 1, and
            // the sheet is then cancelled.
            Press(VisiblePage(d.Hwnd()), IDC_WEB_TEST);
            d.Click(IDCANCEL);
        });
        script.On(1, [&](CDialogDriver::Dialog& d) {
            caption = d.Caption();
            SaveScreenShot(d.Hwnd(), caption == c.second && c.second[0] == ' '
                                         ? "message-web-test-fine"
                                         : "message-web-test-error");
            d.Click(IDOK);
        });
        CDialogDriver driver(script.Script());
        EXPECT_FALSE(CWebColumnPropertySheet::Run(column, nullptr));
        EXPECT_EQ(caption, c.second) << c.first;
    }
    server.Stop();
}

// The editor is built directly over the fixture page, with no column.
TEST(WebColumnSheet, FindInThePageView) {
    InitDialogControls();
    CSearchTemplate search;
    CSearchTemplateEditor editor(search, kPage, std::string(), 135);
    // An ASCII page: the editing component shows it byte for byte, its places are the page's own.
    const std::string shown = kPage;
    HWND sheet = nullptr;
    HWND view = nullptr;
    std::vector<std::pair<DWORD, DWORD>> selections;
    std::string notFound;
    CScripted script;
    script.On(0, [&](CDialogDriver::Dialog& d) {
        sheet = d.Hwnd();
        ::SendMessageA(sheet, PSM_SETCURSEL, 1, 0);
        view = CurrentEditorPage(sheet);
        // The Find dialog is modal and opens from the sheet's loop as dialog 1, so this step
        // returns first.
        Press(view, IDC_VIEW_FIND); // dialog 1, once the sheet's loop runs
    });
    // selection passes pointers for the start and the end to EM_GETSEL and records where the last
    // Find left the view's selection.
    const auto selection = [&] {
        DWORD start = 0;
        DWORD end = 0;
        ::SendDlgItemMessageA(view, IDC_VIEW_SOURCE, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                              reinterpret_cast<LPARAM>(&end));
        selections.emplace_back(start, end);
    };
    script.On(1, [&](CDialogDriver::Dialog& d) {
        EXPECT_EQ(d.Caption(), "Find");
        // Without Match case, STORY matches the lowercase story in "First story" and in "Second
        // story", in that order.
        d.SetText(IDC_FINDTEXT_WHAT, "STORY");
        d.Click(IDOK);
        selection();
        d.Click(IDOK);
        selection();
        // With Match case set, STORY is found nowhere, so the third search brings up the not-found
        // message as dialog 2.
        d.SetCheck(IDC_FINDTEXT_MATCH_CASE, true);
        SaveScreenShot(d.Hwnd(), "dialog-find-in-page");
        d.Click(IDOK); // dialog 2: not found
        d.Click(IDCANCEL);
        // Cancel closes the Find dialog. The sheet's Cancel is then posted rather than sent, so
        // the sheet handles it in its own loop after this step returns.
        EXPECT_FALSE(d.Exists());
        ::PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    script.On(2, [&](CDialogDriver::Dialog& d) {
        notFound = d.Caption();
        d.Click(IDOK);
    });
    CDialogDriver driver(script.Script());
    EXPECT_FALSE(editor.Run(nullptr));
    const DWORD first = static_cast<DWORD>(shown.find("story"));
    // std::string::find is case-sensitive, so the two offsets are those of story in the two
    // titles. Each selection covers its five letters.
    const DWORD second = static_cast<DWORD>(shown.find("story", first + 1));
    const std::vector<std::pair<DWORD, DWORD>> expected = {{first, first + 5},
                                                           {second, second + 5}};
    EXPECT_EQ(selections, expected);
    // The not-found message carries the caption Find.
    EXPECT_EQ(notFound, "Find");
}

TEST(WebColumnSheet, PatternDebuggerStepsThroughThePage) {
    InitDialogControls();
    CSearchTemplate search;
    // The literal pieces of the pattern are "<a href", ">" and "</a>". Step looks for them one
    // after another.
    search.SetPattern("<a href{*}>{title}</a>", 135);
    CSearchTemplateEditor editor(search, kPage, std::string(), 135);
    const std::string shown = kPage;
    std::vector<std::string> pieces;
    std::vector<DWORD> places;
    int messages = 0;
    CScripted script;
    script.On(0, [&](CDialogDriver::Dialog& d) {
        HWND props = CurrentEditorPage(d.Hwnd());
        ::SendMessageA(d.Hwnd(), PSM_SETCURSEL, 1, 0);
        HWND view = CurrentEditorPage(d.Hwnd());
        // Each Step adds the piece it found to the debug text and moves the view's selection to
        // that piece. Both are recorded three times.
        for (int step = 0; step < 3; ++step) {
            Press(view, IDC_VIEW_STEP);
            pieces.push_back(Text(view, IDC_VIEW_DEBUG));
            DWORD start = 0;
            ::SendDlgItemMessageA(view, IDC_VIEW_SOURCE, EM_GETSEL,
                                  reinterpret_cast<WPARAM>(&start), 0);
            places.push_back(start);
        }
        ::UpdateWindow(d.Hwnd());
        SaveScreenShot(d.Hwnd(), "dialog-edit-search-template-debug");
        Press(view, IDC_VIEW_RESET);
        // Reset empties the debug text.
        EXPECT_EQ(Text(view, IDC_VIEW_DEBUG), "");
        ::SetDlgItemTextA(props, IDC_STP_PATTERN, "{title}");
        Press(view, IDC_VIEW_STEP); // dialog 1: no literal to look for
        ::SendMessageA(d.Hwnd(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    script.On(1, [&](CDialogDriver::Dialog& d) {
        ++messages;
        EXPECT_EQ(d.Caption(), "error");
        d.Click(IDOK);
    });
    CDialogDriver driver(script.Script());
    EXPECT_FALSE(editor.Run(nullptr));
    const std::vector<std::string> expectedPieces = {"<a href", ">", "</a>"};
    EXPECT_EQ(pieces, expectedPieces);
    const DWORD a = static_cast<DWORD>(shown.find("<a href"));
    // The places are the first "<a href", then the first ">" after it, then the first "</a>" after
    // it. They all lie in the first link.
    const std::vector<DWORD> expectedPlaces = {a, static_cast<DWORD>(shown.find('>', a)),
                                               static_cast<DWORD>(shown.find("</a>", a))};
    EXPECT_EQ(places, expectedPlaces);
    // Only the pattern with no literal, "{title}", brings up an error.
    EXPECT_EQ(messages, 1);
}

// The page view shows a page in its own code page whatever the system's: the editing component
// holds the page's letters in UTF-8, a word selected there builds the pattern the page's bytes
// of that word build, Step marks in the view the piece it found in the page, and Find finds
// what was typed (in the system's code page) where it stands in the view.
TEST(WebColumnSheet, PageViewKeepsThePageInItsOwnCodePage) {
    InitDialogControls();
    // The Find case types text in the system's code page. The expected results hold only when that
    // code page is Windows-1252.
    ASSERT_EQ(GetSystemCharsetKind(), CharsetCp1252);
    TempDir dir;
    const struct {
        const char* name;
        int charset; // the column's
        std::string page;
        std::string shown; // the page's letters in UTF-8
        std::string word;  // selected for Build, as the page holds it
        std::string wordShown;
        std::string find;  // typed into Find, in the system's code page
        std::string found; // as the view shows it
    } cases[] = {
        // "Новости", "Привет, мир", "Второй" in Windows-1251, the column saying so.
        {"windows-1251", 2,
         "<html><body><h1>\xCD\xEE\xE2\xEE\xF1\xF2\xE8</h1>\n"
         "<ul><li><a href=\"/1\">\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0</a></li>\n"
         "<li><a href=\"/2\">\xC2\xF2\xEE\xF0\xEE\xE9</a></li></ul></body></html>\n",
         "<html><body><h1>\xD0\x9D\xD0\xBE\xD0\xB2\xD0\xBE\xD1\x81\xD1\x82\xD0\xB8</h1>\n"
         "<ul><li><a href=\"/1\">\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, "
         "\xD0\xBC\xD0\xB8\xD1\x80</a></li>\n"
         "<li><a href=\"/2\">\xD0\x92\xD1\x82\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB9</a></li></ul>"
         "</body></html>\n",
         "\xC2\xF2\xEE\xF0\xEE\xE9", "\xD0\x92\xD1\x82\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB9", "</ul>",
         "</ul>"},
        // "Crème brûlée", "€ 5, naïve", "Zürich" in UTF-8, the column naming no code page.
        {"utf-8", 0,
         "<html><body><h1>Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
         "e</h1>\n"
         "<ul><li><a href=\"/1\">\xE2\x82\xAC 5, na\xC3\xAFve</a></li>\n"
         "<li><a href=\"/2\">Z\xC3\xBCrich</a></li></ul></body></html>\n",
         "<html><body><h1>Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
         "e</h1>\n"
         "<ul><li><a href=\"/1\">\xE2\x82\xAC 5, na\xC3\xAFve</a></li>\n"
         "<li><a href=\"/2\">Z\xC3\xBCrich</a></li></ul></body></html>\n",
         "Z\xC3\xBCrich", "Z\xC3\xBCrich", "NA\xEFVE", "na\xC3\xAFve"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto column = MakeColumn(dir.File("page.html"));
        column->SetCharset(c.charset);
        CSearchTemplate search;
        // The editor is given the column, so the page view can use the column's charset to show
        // the page.
        CSearchTemplateEditor editor(search, c.page, column->GetUrl(), 135, column.get());
        HWND sheet = nullptr;
        HWND source = nullptr;
        std::string shown;
        std::string built;
        std::string stepped;
        std::size_t steppedAt = 0;
        std::string found;
        std::vector<std::string> messages;
        // selected first asks Scintilla for the length of the selection with no buffer. It then
        // reads the selection into a buffer one byte longer and trims that terminator. A negative
        // length counts as zero.
        const auto selected = [&] {
            const LRESULT length = ::SendMessageA(source, SCI_GETSELTEXT, 0, 0);
            std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
            ::SendMessageA(source, SCI_GETSELTEXT, 0, reinterpret_cast<LPARAM>(&text[0]));
            text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
            return text;
        };
        CScripted script;
        script.On(0, [&](CDialogDriver::Dialog& d) {
            sheet = d.Hwnd();
            HWND props = CurrentEditorPage(sheet);
            ::SendMessageA(sheet, PSM_SETCURSEL, 1, 0);
            HWND view = CurrentEditorPage(sheet);
            source = ::GetDlgItem(view, IDC_VIEW_SOURCE);
            // SCI_GETLENGTH counts bytes of the view's UTF-8 text. The buffer gets one more byte
            // for the terminator and is cut back after reading.
            const LRESULT length = ::SendMessageA(source, SCI_GETLENGTH, 0, 0);
            shown.assign(static_cast<std::size_t>(length) + 1, '\0');
            ::SendMessageA(source, SCI_GETTEXT, static_cast<WPARAM>(length) + 1,
                           reinterpret_cast<LPARAM>(&shown[0]));
            shown.resize(static_cast<std::size_t>(length));
            // The word where the view shows it, selected as a user would.
            const std::size_t at = shown.find(c.wordShown);
            if (at != std::string::npos) {
                ::SendMessageA(source, SCI_SETSEL, at, at + c.wordShown.size());
                ::UpdateWindow(sheet);
                SaveScreenShot(sheet, std::string("dialog-edit-search-template-html-") + c.name);
                Press(view, IDC_VIEW_BUILD);
                built = Text(props, IDC_STP_PATTERN);
            }
            ::SetDlgItemTextA(props, IDC_STP_PATTERN, "<a href=\"/2\">{title}</a>");
            // Step with a pattern whose first literal is the second link's opening tag must select
            // that tag in the view.
            Press(view, IDC_VIEW_STEP);
            stepped = selected();
            // The selection start counts bytes of the UTF-8 view. It is compared with the offset
            // in c.shown, not in the raw page.
            steppedAt =
                static_cast<std::size_t>(::SendMessageA(source, SCI_GETSELECTIONSTART, 0, 0));
            ::SendMessageA(source, SCI_SETSEL, 0, 0);
            Press(view, IDC_VIEW_FIND); // the find dialog, once the sheet's loop runs
        });
        // Dialogs 1 to 4 all come here. A message box has no find field, so its caption is
        // recorded and it is dismissed. The Find dialog searches once, closes, and posts Cancel to
        // the sheet.
        const auto other = [&](CDialogDriver::Dialog& d) {
            if (!d.HasItem(IDC_FINDTEXT_WHAT)) {
                messages.push_back(d.Caption());
                d.Click(IDOK);
                return;
            }
            d.SetText(IDC_FINDTEXT_WHAT, c.find);
            d.Click(IDOK);
            found = selected();
            d.Click(IDCANCEL);
            ::PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        };
        for (int i = 1; i <= 4; ++i)
            script.On(i, other);
        CDialogDriver driver(script.Script());
        EXPECT_FALSE(editor.Run(nullptr));
        EXPECT_EQ(shown, c.shown);
        // The expected pattern is built from the page's own bytes at the raw word's offset, with
        // depth 2. The view's UTF-8 selection must therefore map back to those bytes.
        const std::string pattern = BuildSearchPattern(c.page, c.page.find(c.word), 2);
        ASSERT_FALSE(pattern.empty());
        EXPECT_EQ(built, pattern);
        EXPECT_EQ(stepped, "<a href=\"/2\">");
        EXPECT_EQ(steppedAt, c.shown.find("<a href=\"/2\">"));
        EXPECT_EQ(found, c.found);
        // No message of any kind may appear in either code page.
        EXPECT_EQ(messages, std::vector<std::string>{});
    }
}

namespace {

// The template dialogs show "\r\n" for every line break; a pattern that broke its lines with
// bare "\n" (as the page it matches) goes back with them.
TEST(WebColumnSheet, TemplatePatternsKeepTheirLineBreaks) {
    InitDialogControls();
    TestSupport::TempDir dir;
    const std::string pagePath = dir.File("page.html");
    ASSERT_TRUE(TestSupport::WriteFile(pagePath, "<li>\na</li><li>\nb</li>"));
    auto column = MakeColumn(pagePath);

    CSearchTemplate search;
    search.SetName("items");
    // The pattern is stored with a bare \n, as the page breaks its lines.
    ASSERT_TRUE(search.SetPattern("<li>\n{t}</li>", 135));
    std::string shown;
    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            HWND props = CurrentEditorPage(d.Hwnd());
            // The field shows the pattern with \r\n. The step adds one more line break before
            // pressing OK.
            shown = Text(props, IDC_STP_PATTERN);
            ::SetDlgItemTextA(props, IDC_STP_PATTERN, (shown + "\r\n").c_str());
            ::SendMessageA(d.Hwnd(), PSM_PRESSBUTTON, PSBTN_OK, 0);
        });
        CSearchTemplateEditor editor(search, "<li>\na</li>", pagePath, 135, column.get());
        EXPECT_TRUE(editor.Run(nullptr));
    }
    EXPECT_EQ(shown, "<li>\r\n{t}</li>");
    // The added \r\n comes back as \n, like the break already in the pattern.
    EXPECT_EQ(search.GetPattern(), "<li>\n{t}</li>\n");

    COutputTemplate output;
    ASSERT_TRUE(output.SetPattern("<p>\n{items.t}</p>"));
    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            shown = d.Text(IDC_OTP_PATTERN);
            // In the output template dialog, a new line holding <hr> is added after the shown
            // pattern.
            d.SetText(IDC_OTP_PATTERN, shown + "\r\n<hr>");
            d.Click(IDOK);
        });
        COutputTemplateDialog dialog(output, *column);
        EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
    }
    EXPECT_EQ(shown, "<p>\r\n{items.t}</p>");
    // Both the shown break and the added one go back to the stored pattern as a bare \n.
    EXPECT_EQ(output.GetPattern(), "<p>\n{items.t}</p>\n<hr>");
}

// Every number field of the web column's sheet and of its template editors takes only a value
// of its range: a message names the field and its range, the focus goes back to the field with
// what was typed, and nothing is applied (before, "abc" in "Load only first" meant 0 bytes, a
// limit of "ten" meant unlimited, and a depth of "9" or "x" was quietly changed).
TEST(WebColumnSheet, BadNumbersAreRefusedWithTheFieldAndItsRange) {
    InitDialogControls();
    TestSupport::TempDir dir;
    const std::string pagePath = dir.File("page.html");
    ASSERT_TRUE(TestSupport::WriteFile(pagePath, kPage));
    // Where chooses both the dialog to open and the number field that gets the bad text.
    enum Where { GeneralPage, SearchLimit, SearchDepth, OutputLimit };
    const struct {
        Where where;
        const char* text;
        const char* message;
    } cases[] = {
        {GeneralPage, "abc", "\"Load only first\" takes a whole number from 0 to 2147483647."},
        {GeneralPage, "12k", "\"Load only first\" takes a whole number from 0 to 2147483647."},
        {SearchLimit, "ten", "\"Limit\" takes \"unlimited\" or a whole number from 0 to 1000000."},
        {SearchLimit, "-1", "\"Limit\" takes \"unlimited\" or a whole number from 0 to 1000000."},
        {SearchDepth, "9", "\"Depth\" takes a whole number from 1 to 6."},
        {SearchDepth, "x", "\"Depth\" takes a whole number from 1 to 6."},
        {OutputLimit, "", "\"Limit\" takes \"unlimited\" or a whole number from 0 to 1000000."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto column = MakeColumn(pagePath);
        // The range limit of 100, the search maximum of 7 and the output maximum of 3 must all
        // survive the refused input.
        column->SetRange(true, 100);
        CSearchTemplate search;
        search.SetName("items");
        ASSERT_TRUE(search.SetPattern("<a href={*}>{t}</a>", 135));
        search.SetMaxOccure(7);
        COutputTemplate output;
        ASSERT_TRUE(output.SetPattern("<p>{items.t}</p>"));
        output.SetMaxOccure(3);
        std::vector<std::string> boxes;
        // focus and ended start as values that fail the checks unless the callback records what it
        // finds.
        int focus = -1;
        std::string kept;
        bool ended = true;
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            // Every dialog after the first is the error message. Its caption and text are recorded
            // as one string.
            if (d.Index() > 0) {
                boxes.push_back(d.Caption() + ": " + d.Text(IDMBTEXT));
                d.Click(IDOK);
                return;
            }
            switch (c.where) {
            case GeneralPage: {
                HWND page = VisiblePage(d.Hwnd());
                ::SetDlgItemTextA(page, IDC_WEB_BYTES, c.text);
                // The message appears and is answered inside this Click, so the focus and the
                // field are read afterwards.
                d.Click(IDOK);
                focus = ::GetDlgCtrlID(::GetFocus());
                kept = Text(page, IDC_WEB_BYTES);
                // For the sheet, a hidden window also counts as ended.
                ended = !d.Exists() || !::IsWindowVisible(d.Hwnd());
                d.Click(IDCANCEL);
                break;
            }
            case SearchLimit:
            case SearchDepth: {
                HWND props = CurrentEditorPage(d.Hwnd());
                // field names the control whose typed text must stay. page is switched to the view
                // page below when Depth is the case.
                const int field = c.where == SearchLimit ? IDC_STP_LIMIT : IDC_VIEW_DEPTH;
                HWND page = props;
                if (c.where == SearchLimit) {
                    ::SetDlgItemTextA(props, IDC_STP_LIMIT, c.text);
                    ::SendMessageA(d.Hwnd(), PSM_PRESSBUTTON, PSBTN_OK, 0);
                } else {
                    ::SendMessageA(d.Hwnd(), PSM_SETCURSEL, 1, 0);
                    page = CurrentEditorPage(d.Hwnd());
                    // Build needs a selection, so "Second" is selected before the bad depth goes
                    // in.
                    const auto at = static_cast<WPARAM>(std::string(kPage).find("Second story"));
                    ::SendDlgItemMessageA(page, IDC_VIEW_SOURCE, EM_SETSEL, at, at + 6);
                    ::SetDlgItemTextA(page, IDC_VIEW_DEPTH, c.text);
                    Press(page, IDC_VIEW_BUILD);
                }
                focus = ::GetDlgCtrlID(::GetFocus());
                kept = Text(page, field);
                ended = !d.Exists();
                ::PostMessageA(d.Hwnd(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
                break;
            }
            case OutputLimit:
                d.SetText(IDC_OTP_LIMIT, c.text);
                d.SetText(IDC_OTP_PATTERN, "<b>{items.t}</b>");
                d.Click(IDOK);
                focus = ::GetDlgCtrlID(::GetFocus());
                kept = d.Text(IDC_OTP_LIMIT);
                ended = !d.Exists();
                d.Click(IDCANCEL);
                break;
            }
        });
        switch (c.where) {
        case GeneralPage: {
            CWebColumnPropertySheet sheet(*column);
            // 2 is the value of IDCANCEL, returned after the Cancel that followed the refused OK.
            EXPECT_EQ(sheet.DoModal(nullptr), 2);
            // The sheet's own copy also kept the range limit of 100, so the bad text was not
            // applied there either.
            EXPECT_EQ(sheet.Copy().GetRangeLimit(), 100);
            EXPECT_EQ(focus, IDC_WEB_BYTES);
            break;
        }
        case SearchLimit:
        case SearchDepth: {
            CSearchTemplateEditor editor(search, kPage, pagePath, 135, column.get());
            EXPECT_FALSE(editor.Run(nullptr));
            EXPECT_EQ(search.GetMaxOccure(), 7);
            EXPECT_EQ(search.GetPattern(), "<a href={*}>{t}</a>");
            EXPECT_EQ(focus, c.where == SearchLimit ? IDC_STP_LIMIT : IDC_VIEW_DEPTH);
            break;
        }
        case OutputLimit: {
            COutputTemplateDialog dialog(output, *column);
            EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
            EXPECT_EQ(output.GetMaxOccure(), 3);
            EXPECT_EQ(output.GetPattern(), "<p>{items.t}</p>");
            EXPECT_EQ(focus, IDC_OTP_LIMIT);
            break;
        }
        }
        // Every case must leave the dialog open after the refused value.
        EXPECT_FALSE(ended) << "the dialog stays for the field to be mended";
        EXPECT_EQ(kept, c.text) << "what was typed stays";
        // Exactly one message appears, with caption error and the text that names the field and
        // its range.
        EXPECT_EQ(boxes, (std::vector<std::string>{std::string("error: ") + c.message}));
        EXPECT_EQ(column->GetRangeLimit(), 100);
    }
}

} // namespace

// The sheet's copy is taken when it opens; an update that ends while it is open brings new
// records and validators. OK writes the pages' edits and keeps those records, their marks
// and the validators.
TEST(WebColumnSheet, OkKeepsTheRecordsOfAnUpdateThatEndedMeanwhile) {
    InitDialogControls();
    TempDir dir;
    const std::string pagePath = dir.File("page.html");
    auto column = MakeColumn(pagePath);
    const std::string before = "<tr>one</tr>";
    // Before the sheet opens, the template matches one record, "one", and the counts are
    // refreshed.
    column->GetSearchTemplates()[0]->Match(before.data(), before.size(), CArchiveRule());
    column->Recount();
    std::vector<CWebResultRef> fresh;
    // While the sheet is open, the callback plays an update on the column itself. It matches two
    // records, sets new validators, marks the last record read and refreshes the counts.
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        ::SetDlgItemTextA(VisiblePage(d.Hwnd()), IDC_WEB_TITLE, "Stories 2");
        const std::string page = "<tr>two</tr><tr>one</tr>";
        column->GetSearchTemplates()[0]->Match(page.data(), page.size(), CArchiveRule());
        column->SetValidators("\"v2\"", "");
        fresh = column->GetSearchTemplates()[0]->GetResults();
        fresh.back()->SetUnread(false);
        column->Recount();
        d.Click(IDOK);
    });
    EXPECT_TRUE(CWebColumnPropertySheet::Run(*column, nullptr));
    EXPECT_EQ(column->GetOwnTitle(), "Stories 2");
    ASSERT_EQ(fresh.size(), 2u);
    ASSERT_EQ(column->GetSearchTemplates().size(), 1u);
    // OK keeps the very records the update produced, not the ones in the copy taken when the sheet
    // opened.
    EXPECT_EQ(column->GetSearchTemplates()[0]->GetResults(), fresh);
    EXPECT_EQ(column->GetItemCount(), 2);
    // Two items, one of them marked read, leave one unread.
    EXPECT_EQ(column->GetUnreadCount(), 1);
    // The first value passed to SetValidators comes back as the ETag.
    EXPECT_EQ(column->GetETag(), "\"v2\"");
}

namespace {

// Whether the window answers a message sent from another thread while this thread runs its
// messages (the calling thread is the window's).
bool AnswersAnotherThread(HWND window) {
    // answered holds -1 until the sender finishes, then 1 if the message was handled and 0 if not.
    std::atomic<int> answered{-1};
    std::thread sender([&] {
        DWORD_PTR result = 0;
        // SendMessageTimeout blocks the sender until the window's thread handles WM_NULL or five
        // seconds pass. A nonzero return means the message was handled.
        answered = ::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
    });
    // A message sent from another thread is handled only while the receiving thread retrieves
    // messages. Without this loop, the sender would always wait out its timeout.
    while (answered < 0) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    sender.join();
    return answered == 1;
}

// Two headings, then 5,000 list records whose titles a slow expression takes a while over.
std::string LargePage() {
    // The page is two headings followed by 5,000 list items, each link title being 300 letters a.
    std::string page = "<html><body><h1>One</h1><h1>Two</h1><ul>\n";
    for (int i = 0; i < 5000; ++i)
        page += "<li><a href=\"/story/" + std::to_string(i) + "\">" + std::string(300, 'a') +
                "</a></li>\n";
    return page + "</ul></body></html>\n";
}

} // namespace

// "Search" writes, for each template in order, its name and the records it found, their
// values joined by " | ".
TEST(WebColumnSheet, SearchWritesEveryTemplatesRecords) {
    InitDialogControls();
    TempDir dir;
    const std::string pagePath = dir.File("page.html");
    std::ofstream(pagePath, std::ios::binary) << kPage;
    auto column = MakeColumn(pagePath);
    auto links = std::make_unique<CSearchTemplate>();
    links->SetName("links");
    ASSERT_TRUE(links->SetPattern("<a href=\"{link}\">{title}</a>", 135));
    column->AddSearchTemplate(std::move(links));
    std::string result;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        // Any dialog after the sheet is the search's progress, which is left to end by itself.
        if (d.Index() != 0)
            return; // the search's progress ends by itself
        SelectSheetPage(d.Hwnd(), 1);
        HWND search = VisiblePage(d.Hwnd());
        Press(search, IDC_SEARCH_RUN);
        result = Text(search, IDC_SEARCH_RESULT);
        d.Click(IDCANCEL);
    });
    EXPECT_FALSE(CWebColumnPropertySheet::Run(*column, nullptr));
    // Each template's name comes first. Records of the single-field rows template show their one
    // value, and the links records join link and title with " | ".
    EXPECT_EQ(result, "rows\r\n"
                      "<td><a href=\"/1\" >First story</a></td>\r\n"
                      "<td><a href=\"/2\" >Second story</a></td>\r\n"
                      "<td><a href=\"/3\" >Third story</a></td>\r\n"
                      "links\r\n"
                      "/1 | First story\r\n"
                      "/2 | Second story\r\n"
                      "/3 | Third story\r\n");
}

// "Search" over 5,000 records runs apart from the sheet: the window answers, the sheet takes
// no input and a second Search sent meanwhile opens nothing; Cancel leaves the result as it
// was, and the page goes on working.
TEST(WebColumnSheet, SearchOverALargePageCanBeCancelled) {
    InitDialogControls();
    // The test first waits for tasks that earlier tests abandoned, so the wait at the end concerns
    // only this test's tasks.
    ASSERT_TRUE(CDialogTask::WaitForAbandoned(10000));
    TempDir dir;
    const std::string pagePath = dir.File("page.html");
    std::ofstream(pagePath, std::ios::binary) << LargePage();
    auto column = MakeColumn(pagePath);
    column->GetSearchTemplates()[0]->SetName("head");
    // The head template matches the two headings quickly.
    ASSERT_TRUE(column->GetSearchTemplates()[0]->SetPattern("<h1>{head}</h1>", 135));
    auto slow = std::make_unique<CSearchTemplate>();
    slow->SetName("slow");
    // The nested repetition, followed by a b that no title holds, makes each try on a 300-letter
    // title long. That keeps the first Search busy long enough to be cancelled.
    ASSERT_TRUE(
        slow->SetPattern("<li><a href=\"{link}\">{title regexp=\"{(a*)*b}\"}</a></li>", 135));
    column->AddSearchTemplate(std::move(slow));

    HWND sheet = nullptr;
    HWND searchPage = nullptr;
    bool sheetEnabled = true;
    bool answered = false;
    bool reentering = false;
    std::string progressCaption;
    // "unset" tells a value that was never read apart from an empty result.
    std::string resultAfterCancel = "unset";
    std::string resultAfterDelete;
    CScripted script;
    script.On(0, [&](CDialogDriver::Dialog& d) {
        sheet = d.Hwnd();
        SelectSheetPage(d.Hwnd(), 1);
        searchPage = VisiblePage(d.Hwnd());
        Press(searchPage, IDC_SEARCH_RUN); // dialog 1, cancelled
        resultAfterCancel = Text(searchPage, IDC_SEARCH_RESULT);
        // Row 1 is the slow template. Once it is deleted, the second Search runs only head and
        // ends by itself.
        SelectRow(searchPage, IDC_SEARCH_LIST, 1);
        Press(searchPage, IDC_SEARCH_DELETE);
        Press(searchPage, IDC_SEARCH_RUN); // dialog 2, ends by itself
        resultAfterDelete = Text(searchPage, IDC_SEARCH_RESULT);
        d.Click(IDCANCEL);
    });
    script.On(1, [&](CDialogDriver::Dialog& d) {
        // reentering is true only during the direct Search sent below. A progress dialog appearing
        // then means that Search opened a second one.
        if (reentering) {
            ADD_FAILURE() << "Search ran again while its progress was up";
            d.PressEscape();
            return;
        }
        progressCaption = d.Caption();
        // While the progress dialog is up, the sheet must be disabled.
        sheetEnabled = ::IsWindowEnabled(sheet) != FALSE;
        answered = AnswersAnotherThread(sheet);
        // A second Search is sent straight to the page while the first is still running. It must
        // open nothing, and the guard above reports it if it does.
        reentering = true;
        ::SendMessageA(searchPage, WM_COMMAND, MAKEWPARAM(IDC_SEARCH_RUN, BN_CLICKED), 0);
        reentering = false;
        // Caught before its loop first showed it: shown and painted, then photographed.
        ::ShowWindow(d.Hwnd(), SW_SHOW);
        ::RedrawWindow(d.Hwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        SaveScreenShot(d.Hwnd(), "dialog-sheet-web-searching");
        d.Click(IDCANCEL);
    });
    script.On(2, [&](CDialogDriver::Dialog& d) {
        if (reentering) {
            ADD_FAILURE() << "Search ran again while its progress was up";
            d.PressEscape();
        }
    });
    CDialogDriver driver(script.Script());
    EXPECT_FALSE(CWebColumnPropertySheet::Run(*column, nullptr));
    // The abandoned match ends on its own, touching nothing of the sheet.
    EXPECT_TRUE(CDialogTask::WaitForAbandoned(10000));
    // The progress dialog carries the sheet's own caption.
    EXPECT_EQ(progressCaption, "Feed Properties");
    EXPECT_FALSE(sheetEnabled);
    EXPECT_TRUE(answered);
    // The cancelled search leaves the result pane as it was, empty.
    EXPECT_EQ(resultAfterCancel, "");
    // After the slow template is deleted, the second search writes only the two headings.
    EXPECT_EQ(resultAfterDelete, "head\r\nOne\r\nTwo\r\n");
}
