// Imports through picking: a feed directory downloaded from a server on 127.0.0.1 with the
// progress dialog and offered in "Import RSS Feeds", a feed list picked from the same way, and
// the first-run offer of the catalogue sets beside the program while the tree is empty.
// winsock2.h before windows.h.
#include "tests/mainwindow/win/LoopbackHttpServer.h"

#include "columns/ColumnTree.h"
#include "columns/FeedListDocument.h"
#include "columns/RssColumn.h"
#include "controls/win/MessageBoxLayout.h"
#include "foundation/Environment.h"
#include "framework/win/DialogDriver.h"
#include "mainwindow/win/DownloadProgressDialog.h"
#include "mainwindow/win/Startup.h"
#include "resources/CommandIds.h"
#include "resources/DialogIds.h"
#include "resources/MoreDialogIds.h"
#include "tests/controls/win/ScreenShot.h"
#include "tests/mainwindow/win/FrameFixture.h"

#include <set>
#include <string>
#include <vector>

namespace {

const char kDirectory[] =
    "<rdf:RDF><rdf:description about='http://site.test/'><dc:title>Site</dc:title>"
    "<dc:description>All of it</dc:description>"
    "<rdf:description about='http://site.test/a.rss'><ocs:format>"
    "http://my.example.com/publish/formats/rss-0.91.dtd</ocs:format></rdf:description>"
    "</rdf:description>"
    "<rdf:description about='http://two.test/'><dc:title>Two</dc:title>"
    "<rdf:description about='http://two.test/rss'><ocs:format>"
    "http://x.example.com/publish/formats/rss-0.91.dtd</ocs:format></rdf:description>"
    "</rdf:description>"
    "<rdf:description about='http://three.test/'><dc:title>Three</dc:title>"
    "<rdf:description about='http://three.test/rss'><ocs:format>"
    "http://x.example.com/publish/formats/rss-0.91.dtd</ocs:format></rdf:description>"
    "</rdf:description></rdf:RDF>";

std::string Shape(const CColumnGroup& group) {
    std::string out;
    for (const CTreeEntry* child : group.GetChildren()) {
        if (!out.empty())
            out += ",";
        if (child->GetType() == ENTRY_GROUP)
            out +=
                child->GetOwnTitle() + "(" + Shape(static_cast<const CColumnGroup&>(*child)) + ")";
        else if (child->GetType() == ENTRY_RSS_COLUMN)
            out += child->GetTitle() + "=" + static_cast<const CRssColumn&>(*child).GetUrl();
        else
            out += "?";
    }
    return out;
}

std::string BoxText(CDialogDriver::Dialog& d) {
    std::string all;
    for (HWND c = ::GetWindow(d.Hwnd(), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        char text[512] = {};
        ::GetWindowTextA(c, text, sizeof text);
        all += std::string(text) + "|";
    }
    return all;
}

// A dialog shown and painted, for a screenshot of it where it stands.
void ShowAndPaint(HWND dialog) {
    if (!::IsWindowVisible(dialog))
        ::ShowWindow(dialog, SW_SHOW);
    ::RedrawWindow(dialog, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Checks exactly the rows given in a dialog's check-box list.
void CheckRows(HWND list, const std::vector<int>& rows) {
    for (int row = 0; row < ListView_GetItemCount(list); ++row)
        ListView_SetCheckState(list, row, FALSE);
    for (int row : rows)
        ListView_SetCheckState(list, row, TRUE);
}

class FrameImportTest : public CFrameFixture {
protected:
    void SetUp() override {
        RegisterColumnKinds();
        CFrameFixture::SetUp();
    }
    void Command(int id) { frame.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    // What the scripted user saw: the import dialog's rows, message boxes, other dialogs.
    int rows = -1;
    std::vector<std::string> boxes;
    std::vector<std::string> dialogs;
};

} // namespace

TEST_F(FrameImportTest, DirectoryIsDownloadedAndThePickedFeedsAdded) {
    CLoopbackHttpServer server(0);
    server.AddPage("/ocs.rdf", "application/rdf+xml", kDirectory);
    server.Start();
    frame.Exchange().SetDirectoryAddress(1, server.Url("/ocs.rdf"));
    const std::string cache = GetModuleFolder() + "Feeds\\myrss.rdf";
    ::DeleteFileA(cache.c_str());

    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        if (d.HasItem(IDC_IMPORT_FEEDS_LIST)) {
            HWND list = d.Item(IDC_IMPORT_FEEDS_LIST);
            rows = ListView_GetItemCount(list);
            CheckRows(list, {0, 2});
            d.Click(IDOK);
        } else if (!d.HasItem(CDownloadProgressDialog::kBarId)) {
            dialogs.push_back(d.Caption());
            if (d.HasItem(IDMBTEXT))
                boxes.push_back(d.Text(IDMBTEXT));
            d.Click(IDCANCEL);
        }
        // The progress dialog ends by itself when the download does.
    });
    Command(ID_IMPORT_MYRSS);
    EXPECT_EQ(rows, 3);
    // What was taken is told.
    EXPECT_EQ(dialogs, (std::vector<std::string>{"Import"}));
    EXPECT_EQ(Shape(frame.GetRoot()), "Site=http://site.test/a.rss,Three=http://three.test/rss");
    EXPECT_EQ(boxes,
              (std::vector<std::string>{"Feeds added: 2\nFeeds refused (already in the tree): 0"}));
    EXPECT_NE(::GetFileAttributesA(cache.c_str()), INVALID_FILE_ATTRIBUTES);
    server.Stop();
}

TEST_F(FrameImportTest, FailedDownloadIsReportedAndCancelAddsNothing) {
    CLoopbackHttpServer server(0);
    server.AddPage("/ocs.rdf", "application/rdf+xml", kDirectory);
    server.Start();

    frame.Exchange().SetDirectoryAddress(0, server.Url("/missing.rdf"));
    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            if (d.HasItem(CDownloadProgressDialog::kBarId))
                return;
            boxes.push_back(d.Caption() + ": " + BoxText(d));
            d.Click(IDOK);
        });
        EXPECT_EQ(frame.Exchange().ImportDirectory(0), -1);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("error: "), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("An Error occured while downloading form" + server.Url("/missing.rdf")),
              std::string::npos)
        << boxes[0];

    // A directory that does not parse is told, with its address (before, nothing was said).
    server.AddPage("/bad.rdf", "application/rdf+xml", "<rdf:RDF><rdf:description about='x'");
    frame.Exchange().SetDirectoryAddress(0, server.Url("/bad.rdf"));
    boxes.clear();
    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            if (d.HasItem(CDownloadProgressDialog::kBarId))
                return;
            boxes.push_back(d.Caption() + ": " + d.Text(IDMBTEXT));
            d.Click(IDOK);
        });
        EXPECT_EQ(frame.Exchange().ImportDirectory(0), 0);
    }
    EXPECT_EQ(boxes, (std::vector<std::string>{
                         "error: This file could not be read as a list of feeds:\n" +
                         server.Url("/bad.rdf")}));

    // The picking dialog cancelled: nothing is added.
    frame.Exchange().SetDirectoryAddress(0, server.Url("/ocs.rdf"));
    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            if (d.HasItem(IDC_IMPORT_FEEDS_LIST))
                d.Click(IDCANCEL);
        });
        EXPECT_EQ(frame.Exchange().ImportDirectory(0), 0);
    }
    EXPECT_TRUE(frame.GetRoot().GetChildren().empty());
    server.Stop();
}

TEST_F(FrameImportTest, FeedListIsPickedFromAndDuplicatesAreRefused) {
    TestSupport::TempDir files;
    const std::string path = files.File("list.opml");
    ASSERT_TRUE(TestSupport::WriteFile(
        path, "<opml><body><outline text='One' xmlUrl='http://127.0.0.1:9/one'/>"
              "<outline text='Folder'><outline text='Two' xmlUrl='http://127.0.0.1:9/two'/>"
              "</outline></body></opml>"));
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        if (d.HasItem(IDC_IMPORT_FEEDS_LIST)) {
            rows = ListView_GetItemCount(d.Item(IDC_IMPORT_FEEDS_LIST));
            d.Click(IDC_IMPORT_FEEDS_SELECT_ALL);
            d.Click(IDOK);
        } else {
            boxes.push_back(BoxText(d));
            d.Click(IDOK);
        }
    });
    EXPECT_EQ(frame.Exchange().ImportFeedListFile(path, true), 2);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(Shape(frame.GetRoot()), "One=http://127.0.0.1:9/one,Two=http://127.0.0.1:9/two");
    // How many were taken is told.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Feeds added: 2\nFeeds refused (already in the tree): 0"),
              std::string::npos)
        << boxes[0];
    // Again: both are already there, refused and counted in the one box.
    boxes.clear();
    EXPECT_EQ(frame.Exchange().ImportFeedListFile(path, true), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Feeds added: 0\nFeeds refused (already in the tree): 2"),
              std::string::npos)
        << boxes[0];
    EXPECT_EQ(frame.GetRoot().GetChildren().size(), 2u);
}

TEST_F(FrameImportTest, FirstRunOffersTheCataloguesOnlyToAnEmptyTree) {
    std::vector<std::string> offered;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        ASSERT_TRUE(d.HasItem(IDC_FEED_CATALOG_LIST)) << d.Caption();
        HWND list = d.Item(IDC_FEED_CATALOG_LIST);
        for (int row = 0; row < ListView_GetItemCount(list); ++row) {
            char text[128] = {};
            ListView_GetItemText(list, row, 0, text, sizeof text);
            offered.push_back(text);
        }
        // "Science" alone.
        CheckRows(list, {1});
        d.Click(IDOK);
    });
    frame.PostMessage(UWM_IMPORTFEEDS);
    for (int i = 0; i < 200 && frame.GetRoot().GetChildren().empty(); ++i)
        FrameFixture::Pump(10);
    EXPECT_EQ(offered, (std::vector<std::string>{"News", "Science", "Technology"}));
    ASSERT_EQ(frame.GetRoot().GetChildren().size(), 1u);
    EXPECT_EQ(frame.GetRoot().GetChildren()[0]->GetOwnTitle(), "Science");

    // The tree is no longer empty: nothing is offered.
    frame.SendMessage(UWM_IMPORTFEEDS);
    EXPECT_EQ(driver.DialogsSeen(), 1);
}

// "Find RSS Feeds With Syndic8" through the frame, against a directory on 127.0.0.1 that
// answers with a fault or with a page that is no method response: the fault is shown in
// "postevent error" and nothing is offered or added (before, the dialog ended as if the search
// had found nothing, without a word).
TEST_F(FrameImportTest, ADirectoryFaultIsShownAndNothingIsOffered) {
    CLoopbackHttpServer server(0);
    server.AddPage("/fault.php", "text/xml",
                   "<?xml version='1.0'?><methodResponse><fault><value><struct>"
                   "<member><name>faultCode</name><value><int>4</int></value></member>"
                   "<member><name>faultString</name><value><string>Too many requests</string>"
                   "</value></member></struct></value></fault></methodResponse>");
    server.AddPage("/garbage.php", "text/html", "<html><body>Down for maintenance</body></html>");
    server.Start();
    const struct {
        std::string path;
        std::string box;
    } cases[] = {
        {"/fault.php", "postevent error: Too many requests"},
        {"/garbage.php", "postevent error: Unreadable response from " + server.Url("/garbage.php")},
    };
    for (const auto& c : cases) {
        frame.Exchange().SetFeedSearchEndpoint(server.Url(c.path));
        bool offered = false;
        boxes.clear();
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            if (d.HasItem(IDC_SEARCH_TEXT)) {
                d.SetText(IDC_SEARCH_TEXT, "harbour");
                d.Click(IDOK);
            } else if (d.HasItem(IDC_IMPORT_FEEDS_LIST)) {
                offered = true;
                d.Click(IDCANCEL);
            } else {
                boxes.push_back(d.Caption() + ": " + d.Text(IDMBTEXT));
                d.Click(IDOK);
            }
        });
        Command(ID_SEARCH_FEED_DIRECTORY);
        EXPECT_EQ(boxes, (std::vector<std::string>{c.box})) << c.path;
        EXPECT_FALSE(offered) << c.path;
        EXPECT_TRUE(frame.GetRoot().GetChildren().empty()) << c.path;
    }
    server.Stop();
}

// The directory search through the frame: its dialog opens centred over the main window, and
// the "Import RSS Feeds" dialog it leads to starts with an empty filter over the whole list,
// the second time too, after a filter was typed and used the first time (before, the search
// dialog sat at the screen's corner and the old filter text stood over an unfiltered list).
TEST_F(FrameImportTest, DirectorySearchOpensCentredAndOffersItsListUnfiltered) {
    // Both calls get the same answer: three sites, which the second call reads as their
    // feeds.
    std::string sites = "<?xml version='1.0'?><methodResponse><params><param><value><array>"
                        "<data>";
    int site = 0;
    for (const char* name : {"Harbour", "Lighthouse", "Harbour Watch"}) {
        const std::string address = "http://site" + std::to_string(++site) + ".test/";
        sites += std::string("<value><struct><member><name>sitename</name><value><string>") + name +
                 "</string></value></member><member><name>siteurl</name><value><string>" + address +
                 "</string></value></member><member><name>dataurl</name><value>" + "<string>" +
                 address + "rss</string></value></member></struct></value>";
    }
    sites += "</data></array></value></param></params></methodResponse>";
    CLoopbackHttpServer server(0);
    server.AddPage("/xmlrpc.php", "text/xml", sites);
    server.Start();
    frame.Exchange().SetFeedSearchEndpoint(server.Url("/xmlrpc.php"));
    RECT frameRect = {};
    ::GetWindowRect(frame.m_hWnd, &frameRect);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        RECT searchRect = {};
        std::string filterShown = "?";
        int rowsShown = -1;
        int rowsFiltered = -1;
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            if (d.HasItem(IDC_SEARCH_TEXT)) {
                ::GetWindowRect(d.Hwnd(), &searchRect);
                if (round == 0) {
                    ShowAndPaint(d.Hwnd());
                    SaveScreenArea(frameRect, "frame-directory-search");
                }
                d.SetText(IDC_SEARCH_TEXT, "harbour");
                d.Click(IDOK);
            } else if (d.HasItem(IDC_IMPORT_FEEDS_LIST)) {
                HWND list = d.Item(IDC_IMPORT_FEEDS_LIST);
                filterShown = d.Text(IDC_IMPORT_FEEDS_FILTER_TEXT);
                rowsShown = ListView_GetItemCount(list);
                if (round == 0) {
                    ShowAndPaint(d.Hwnd());
                    SaveScreenShot(d.Hwnd(), "frame-import-from-search");
                }
                // The user filters by title and takes what is left.
                ::SendMessageA(d.Item(IDC_IMPORT_FEEDS_MODE), CB_SETCURSEL, 0, 0);
                d.SetText(IDC_IMPORT_FEEDS_FILTER_TEXT, "Harbour");
                d.Click(IDC_IMPORT_FEEDS_FILTER);
                rowsFiltered = ListView_GetItemCount(list);
                if (round == 0) {
                    CheckRows(list, {0});
                    d.Click(IDOK);
                } else {
                    d.Click(IDCANCEL);
                }
            } else {
                d.Click(IDOK); // what was added is told
            }
        });
        Command(ID_SEARCH_FEED_DIRECTORY);
        const int frameMiddleX = (frameRect.left + frameRect.right) / 2;
        const int frameMiddleY = (frameRect.top + frameRect.bottom) / 2;
        EXPECT_NEAR((searchRect.left + searchRect.right) / 2, frameMiddleX, 2);
        EXPECT_NEAR((searchRect.top + searchRect.bottom) / 2, frameMiddleY, 2);
        EXPECT_EQ(filterShown, "");
        EXPECT_EQ(rowsShown, 3);
        EXPECT_EQ(rowsFiltered, 2);
    }
    EXPECT_EQ(frame.GetRoot().GetChildren().size(), 1u);
    server.Stop();
}

// Real subscription lists of other readers through "Load OPML File..." and the picking dialog,
// every feed picked: each feed of the list is offered (folders named outside the code page
// included), each is added or refused as already there, and the count of both is told.
TEST_F(FrameImportTest, RealListsArePickedFromWholeAndTheCountIsTold) {
    if (!TestSupport::HaveCorpus())
        GTEST_SKIP() << "corpus of real documents not found";
    const char* const lists[] = {
        "opml/liferea/opml/feedlist_he.opml",
        "opml/liferea/opml/feedlist_bg.opml",
        "opml/rssguard/resources/initial_feeds/feeds-en_US.opml",
        "opml/newsboat/test/data/example2.opml",
        "opml/listparser/tests/files/opml/categories/hier-2-nested.xml",
    };
    TestSupport::TempDir files;
    for (const char* name : lists) {
        SCOPED_TRACE(name);
        while (!frame.GetRoot().GetChildren().empty()) {
            CTreeEntry* entry = frame.GetRoot().GetChildren().back();
            ASSERT_TRUE(frame.GetTree().RemoveEntry(entry));
            delete entry;
        }
        // A copy in a folder of the test's own, as a user's download would be.
        const std::string bytes = TestSupport::ReadFile(TestSupport::CorpusPath(name));
        ASSERT_FALSE(bytes.empty()) << TestSupport::CorpusPath(name);
        const std::string path = files.File("list.opml");
        ASSERT_TRUE(TestSupport::WriteFile(path, bytes));
        CImportList expected("Imported Feeds");
        ASSERT_TRUE(CFeedListDocument::Parse(bytes, expected));
        std::vector<const CFeedDirectoryEntry*> feeds;
        expected.CollectEntries(feeds);
        std::set<std::string> addresses;
        for (const CFeedDirectoryEntry* feed : feeds)
            addresses.insert(feed->GetFeedUrl());
        ASSERT_FALSE(feeds.empty());

        rows = -1;
        std::vector<std::string> summaries;
        int refusals = 0;
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            if (d.HasItem(IDC_IMPORT_FEEDS_LIST)) {
                rows = ListView_GetItemCount(d.Item(IDC_IMPORT_FEEDS_LIST));
                d.Click(IDC_IMPORT_FEEDS_SELECT_ALL);
                d.Click(IDOK);
            } else if (d.Caption() == "Import") {
                summaries.push_back(d.Text(IDMBTEXT));
                d.Click(IDOK);
            } else {
                ++refusals; // no box of its own: the summary counts the refused feeds
                d.Click(IDOK);
            }
        });
        const int added = frame.Exchange().ImportFeedListFile(path, true);
        EXPECT_EQ(rows, static_cast<int>(feeds.size()));
        EXPECT_EQ(added, static_cast<int>(addresses.size()));
        EXPECT_EQ(refusals, 0);
        EXPECT_EQ(frame.GetRoot().GetChildren().size(), addresses.size());
        EXPECT_EQ(summaries, (std::vector<std::string>{
                                 "Feeds added: " + std::to_string(addresses.size()) +
                                 "\nFeeds refused (already in the tree): " +
                                 std::to_string(feeds.size() - addresses.size())}));
    }
}
