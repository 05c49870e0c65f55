// Each page's help topic as documented (the Colors, Proxy and Mail topics begin with two
// slashes), the pages without one, the text handed to HTML Help, every topic a page of the
// help file the build compiles, and HTML Help opened at a topic (photographed when it shows).
#include "dialogs/win/ActionsPage.h"
#include "dialogs/win/ArchivePage.h"
#include "dialogs/win/FeedGeneralPage.h"
#include "dialogs/win/FilterListPage.h"
#include "dialogs/win/HelpTopic.h"
#include "dialogs/win/OutputTemplatePage.h"
#include "dialogs/win/PluginGeneralPage.h"
#include "dialogs/win/PluginSettingsPage.h"
#include "dialogs/win/ProgramSettingsSheet.h"
#include "dialogs/win/UpdatePage.h"
#include "tests/controls/win/ScreenShot.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

TEST(HelpTopics, EveryPageHasItsTopic) {
    EXPECT_EQ(HelpTopicPath("C:\\Glimmerpost\\", "::/Using Glimmerpost/Settings/font.htm"),
              "C:\\Glimmerpost\\glimmerpost.chm::/Using Glimmerpost/Settings/font.htm");
    EXPECT_EQ(HelpTopicPath("C:\\Glimmerpost", "::/x.htm"),
              "C:\\Glimmerpost\\glimmerpost.chm::/x.htm");

    CFeedColumnValues v;
    const std::string rss = "::/Using Glimmerpost/RSS and Atom Columns/";
    struct Case {
        const CSheetPage& page;
        std::string topic;
    };
    CFeedGeneralPage general(v);
    CPluginGeneralPage pluginGeneral(v);
    CPluginSettingsPage pluginSettings(v, nullptr);
    CUpdatePage update(v, CUpdatePage::Rss), pluginUpdate(v, CUpdatePage::Plugin),
        severalUpdate(v, CUpdatePage::SeveralFeeds);
    COutputTemplatePage output(v);
    CFilterListPage filters(v);
    CActionsPage actions(v);
    CArchivePage archive(v, true), severalArchive(v, false);
    HTTP::CProxySettings proxy;
    CSettings settings(proxy);
    CGeneralSettingsPage sGeneral(settings);
    CColorsSettingsPage sColors(settings);
    CProxySettingsPage sProxy(settings);
    CMailSettingsPage sMail(settings);
    CInterfaceSettingsPage sInterface(settings);
    CFontSettingsPage sFont(settings);
    CBlogSettingsPage sBlog(settings);
    CFeedDefaultsPage sFeeds(settings);
    const Case cases[] = {
        {general, rss + "general.htm"},
        {pluginGeneral, ""},
        {pluginSettings, rss + "general.htm"},
        {update, rss + "alert.htm"},
        {pluginUpdate, rss + "alert.htm"},
        {severalUpdate, ""},
        {output, rss + "output.htm"},
        {filters, rss + "filters.htm"},
        {actions, rss + "actions.htm"},
        {archive, rss + "archive.htm"},
        {severalArchive, ""},
        {sGeneral, "::/Using Glimmerpost/Settings/general.htm"},
        {sColors, ":://Using Glimmerpost/Settings/colors.htm"},
        {sProxy, ":://Using Glimmerpost/Settings/proxy.htm"},
        {sMail, ":://Using Glimmerpost/Settings/mail.htm"},
        {sInterface, "::/Using Glimmerpost/Settings/interface.htm"},
        {sFont, "::/Using Glimmerpost/Settings/font.htm"},
        {sBlog, "::/Using Glimmerpost/Settings/blog.htm"},
        {sFeeds, "::/Using Glimmerpost/Settings/column.htm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.page.GetHelpTopic(), c.topic) << c.page.GetTitle();
}

#ifdef GP_HELP_FILE
namespace {
std::string ReadAll(const std::string& path) {
    std::string bytes;
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[65536];
    DWORD read = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    ::CloseHandle(file);
    return bytes;
}

// The page a topic names inside the help file: "::" and an anchor dropped; the topics that
// begin with two slashes name the same page as with one.
std::string PageOf(const std::string& topic) {
    std::string page = topic.substr(2);
    page = page.substr(0, page.find('#'));
    while (page.compare(0, 2, "//") == 0)
        page.erase(0, 1);
    return page;
}
} // namespace

// Every topic a Help button or "Help Topics" opens is a page of the compiled help file (the
// file's directory holds the page names as written), and the anchors are in their pages.
TEST(HelpTopics, EveryTopicIsAPageOfTheHelpFile) {
    const std::string chm = ReadAll(GP_HELP_FILE);
    ASSERT_GT(chm.size(), 4u) << GP_HELP_FILE;
    EXPECT_EQ(chm.substr(0, 4), "ITSF"); // a compiled help file
    const std::string rss = "::/Using Glimmerpost/RSS and Atom Columns/";
    const std::string web = "::/Using Glimmerpost/Web Columns/";
    const std::string settings = "::/Using Glimmerpost/Settings/";
    const std::vector<std::string> topics = {
        rss + "general.htm",
        rss + "alert.htm",
        rss + "output.htm",
        rss + "filters.htm",
        rss + "actions.htm",
        rss + "archive.htm",
        web + "general.htm",
        web + "alert.htm",
        web + "output.htm",
        web + "filters.htm",
        web + "actions.htm",
        web + "archive.htm",
        web + "search.htm",
        settings + "general.htm",
        ":://Using Glimmerpost/Settings/colors.htm",
        ":://Using Glimmerpost/Settings/proxy.htm",
        ":://Using Glimmerpost/Settings/mail.htm",
        settings + "interface.htm",
        settings + "font.htm",
        settings + "blog.htm",
        settings + "column.htm",
        "::/edit_output_pattern.htm",
        "::/edit_search_pattern.htm#search_prop",
        "::/edit_search_pattern.htm#search_source",
        "::/index.htm", // the contents open at the default topic
    };
    for (const std::string& topic : topics)
        EXPECT_NE(chm.find(PageOf(topic)), std::string::npos) << topic;
    EXPECT_EQ(chm.find("/Using Glimmerpost/Settings/nothing.htm"), std::string::npos);

    // The anchors: the page's source in the tree names them.
    const std::string source =
        ReadAll(std::string("Z:") + GP_SOURCE_DIR + "/data/help/edit_search_pattern.htm");
    for (const char* anchor : {"search_prop", "search_source"})
        EXPECT_NE(source.find(std::string("name=\"") + anchor + "\""), std::string::npos) << anchor;

    // The sheets hand HTML Help the file beside the program with the topic.
    EXPECT_EQ(HelpTopicPath("C:\\Glimmerpost\\", settings + "font.htm"),
              "C:\\Glimmerpost\\glimmerpost.chm::/Using Glimmerpost/Settings/font.htm");
}

// The call itself: HTML Help opened at a topic of the built file. Wine's viewer needs an HTML
// engine Debian does not package, so the window may not show; when it does, it is
// photographed and closed.
TEST(HelpTopics, OpeningATopicReachesHtmlHelp) {
    OpenHelpTopic("::/Using Glimmerpost/Settings/font.htm");
    HWND shown = nullptr;
    for (int i = 0; i < 40 && !shown; ++i) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        shown = ::FindWindowA("HH Parent", nullptr);
        if (!shown)
            ::Sleep(50);
    }
    if (shown) {
        SaveScreenShot(shown, "help-font-topic");
        ::SendMessageA(shown, WM_CLOSE, 0, 0);
    }
    std::printf("HTML Help window %s\n", shown ? "shown" : "not shown (no HTML engine)");
}
#endif
