// Each page's help topic as documented (the Colors, Proxy and Mail topics begin with two
// slashes), the pages without one, and the text handed to HTML Help.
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

#include <gtest/gtest.h>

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
