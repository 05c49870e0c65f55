// Imports through picking: a feed directory downloaded from a server on 127.0.0.1 with the
// progress dialog and offered in "Import RSS Feeds", a feed list picked from the same way, and
// the first-run offer of the catalogue sets beside the program while the tree is empty.
// winsock2.h before windows.h.
#include "tests/mainwindow/win/LoopbackHttpServer.h"

#include "columns/ColumnTree.h"
#include "columns/RssColumn.h"
#include "foundation/Environment.h"
#include "framework/win/DialogDriver.h"
#include "mainwindow/win/DownloadProgressDialog.h"
#include "mainwindow/win/Startup.h"
#include "resources/CommandIds.h"
#include "resources/MoreDialogIds.h"
#include "tests/mainwindow/win/FrameFixture.h"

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
    frame.SetDirectoryAddress(1, server.Url("/ocs.rdf"));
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
            d.Click(IDCANCEL);
        }
        // The progress dialog ends by itself when the download does.
    });
    Command(ID_IMPORT_MYRSS);
    EXPECT_EQ(rows, 3);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(Shape(frame.GetRoot()), "Site=http://site.test/a.rss,Three=http://three.test/rss");
    EXPECT_NE(::GetFileAttributesA(cache.c_str()), INVALID_FILE_ATTRIBUTES);
    server.Stop();
}

TEST_F(FrameImportTest, FailedDownloadIsReportedAndCancelAddsNothing) {
    CLoopbackHttpServer server(0);
    server.AddPage("/ocs.rdf", "application/rdf+xml", kDirectory);
    server.Start();

    frame.SetDirectoryAddress(0, server.Url("/missing.rdf"));
    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            if (d.HasItem(CDownloadProgressDialog::kBarId))
                return;
            boxes.push_back(d.Caption() + ": " + BoxText(d));
            d.Click(IDOK);
        });
        EXPECT_EQ(frame.ImportDirectory(0), -1);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("error: "), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("An Error occured while downloading form" + server.Url("/missing.rdf")),
              std::string::npos)
        << boxes[0];

    // The picking dialog cancelled: nothing is added.
    frame.SetDirectoryAddress(0, server.Url("/ocs.rdf"));
    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            if (d.HasItem(IDC_IMPORT_FEEDS_LIST))
                d.Click(IDCANCEL);
        });
        EXPECT_EQ(frame.ImportDirectory(0), 0);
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
    EXPECT_EQ(frame.ImportFeedListFile(path, true), 2);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(Shape(frame.GetRoot()), "One=http://127.0.0.1:9/one,Two=http://127.0.0.1:9/two");
    EXPECT_TRUE(boxes.empty());
    // Again: both are already there, each refused with its message.
    EXPECT_EQ(frame.ImportFeedListFile(path, true), 0);
    EXPECT_EQ(boxes.size(), 2u);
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
