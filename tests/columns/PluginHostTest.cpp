// The plug-in host against real libraries built for the test (tests/columns/plugin): which
// libraries are accepted, the menu, icons, the settings buffer and the update buffer rules,
// and a plug-in column updated through the host.
#include "columns/PluginColumn.h"
#include "columns/PluginHost.h"
#include "columns/UpdateHooks.h"
#include "columns/UpdateResult.h"
#include "foundation/Archive.h"
#include "foundation/Charset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

class PluginHost : public ::testing::Test {
protected:
    void SetUp() override {
        SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
        g_PluginHost.Clear();
        g_PluginHost.LoadAll(GP_TEST_PLUGIN_FOLDER);
    }
    void TearDown() override { g_PluginHost.Clear(); }
};

std::string Names() {
    std::string out;
    for (int i = 0; i < g_PluginHost.GetCount(); ++i)
        out += (out.empty() ? "" : ",") + g_PluginHost.GetAt(i)->GetName();
    return out;
}

bool WaitDone(CColumn& column) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (column.GetUpdateState() != CColumn::DONE) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    column.SetUpdateState(CColumn::IDLE);
    return true;
}

std::string Settings(int items, int pad) {
    return "items=" + std::to_string(items) + ";pad=" + std::to_string(pad);
}

std::atomic<int> g_registered{0};
std::atomic<int> g_unregistered{0};

} // namespace

TEST_F(PluginHost, AcceptsOnlyWholePluginsOncePerName) {
    // Rejected: no marker, no description, load refuses, not a library; the twin of "Alpha"
    // loses to whichever file came first.
    EXPECT_EQ(Names(), "Alpha,Beta");
    EXPECT_EQ(g_PluginHost.GetAt(-1), nullptr);
    EXPECT_EQ(g_PluginHost.GetAt(2), nullptr);
    EXPECT_EQ(g_PluginHost.FindByName("Beta"), g_PluginHost.GetAt(1));
    EXPECT_EQ(g_PluginHost.FindByName("beta"), nullptr);

    // The menu: ids from 50100 in name order; a plug-in without a menu text under its name.
    const auto menu = g_PluginHost.GetMenuEntries();
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].first, 50100);
    EXPECT_EQ(menu[0].second, "Alpha Feed");
    EXPECT_EQ(menu[1].first, 50101);
    EXPECT_EQ(menu[1].second, "Beta");

    // Icons: the index each got, remembered once.
    int next = 7;
    g_PluginHost.AddIcons([&](void* icon) { return icon ? next++ : -1; });
    g_PluginHost.AddIcons([&](void*) { return next++; });
    EXPECT_EQ(g_PluginHost.GetImageIndex("Alpha"), 7);
    EXPECT_EQ(g_PluginHost.GetImageIndex("Beta"), 8);
    EXPECT_EQ(g_PluginHost.GetImageIndex("Gamma"), -1);

    g_PluginHost.Clear();
    g_PluginHost.LoadAll(std::string(GP_TEST_PLUGIN_FOLDER) + "Plugins/");
    EXPECT_EQ(g_PluginHost.GetCount(), 0) << "a folder without a Plugins folder";
    EXPECT_TRUE(g_PluginHost.GetMenuEntries().empty());
}

TEST_F(PluginHost, SettingsOfAnyLengthComeBackWhole) {
    const PluginRef plugin = g_PluginHost.FindByName("Alpha");
    ASSERT_NE(plugin, nullptr);
    for (std::size_t length : {0u, 10u, 2047u, 2048u, 2049u, 5000u}) {
        std::vector<char> page(8192, '\0');
        const std::string text = "<a><p>" + std::string(length, 'v') + "</p></a>";
        plugin->SetupOptions(text, page.data());
        EXPECT_EQ(std::string(page.data()), text);
        EXPECT_EQ(plugin->GetOptionsData(page.data()), text) << length;
    }
}

TEST_F(PluginHost, UpdateBufferRules) {
    const PluginRef plugin = g_PluginHost.FindByName("Alpha");
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->RunUpdate("fail"), "");
    EXPECT_EQ(plugin->RunUpdate(Settings(0, 0)), "<rss><channel></channel></rss>");
    // A text just within the first buffer, and one beyond it (asked for its length and
    // called again with a buffer that holds it).
    const std::size_t frame = std::string("<rss><channel></channel></rss>").size();
    const std::size_t item = std::string("<item><title>item 1</title><link>x:1</link>"
                                         "<description></description></item>")
                                 .size();
    const int fits = static_cast<int>(65536 - frame - item);
    EXPECT_EQ(plugin->RunUpdate(Settings(1, fits)).size(), 65536u);
    EXPECT_EQ(plugin->RunUpdate(Settings(1, fits + 1)).size(), 65537u);
    EXPECT_EQ(plugin->RunUpdate(Settings(3, 100000)).size(), frame + 3 * (item + 100000));
    // A plug-in that claims more than the buffer and leaves it unterminated: the text ends
    // with the buffer.
    EXPECT_EQ(plugin->RunUpdate("overstate").size(), 65536u);
}

TEST_F(PluginHost, UpdatesAColumnThroughThePlugin) {
    CUpdateHooks hooks;
    hooks.registerJob = [](CThread*) { ++g_registered; };
    hooks.unregisterJob = [](CThread*) { ++g_unregistered; };
    SetUpdateHooks(hooks);

    CPluginColumn column;
    column.SetPluginName("Alpha");
    column.SetPluginSettings(Settings(3, 70000));
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    EXPECT_EQ(column.GetLastResult(), ResultOk);
    EXPECT_EQ(column.GetItemCount(), 3) << "a text beyond 64 K is still a feed";

    column.SetPluginSettings(Settings(4, 10));
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    EXPECT_EQ(column.GetItemCount(), 4) << "merged without duplicates";
    EXPECT_EQ(column.GetNewCount(), 1) << "only the fourth item is new";

    column.SetPluginSettings("fail");
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    EXPECT_EQ(column.GetLastResult(), ResultParseError);
    EXPECT_EQ(column.GetItemCount(), 4) << "a failed update keeps the items";

    column.SetPluginName("Missing");
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    EXPECT_EQ(column.GetLastResult(), ResultNotAvailable);

    SetUpdateHooks(CUpdateHooks());
    EXPECT_EQ(g_registered.load(), 3);
    EXPECT_EQ(g_unregistered.load(), 3) << "every registration is undone";
}

namespace {

// The titles in sorted order, joined by "|".
std::string Titles(const CPluginColumn& column) {
    std::vector<std::string> titles;
    for (const CItemRef& item : column.GetItems())
        titles.push_back(item->GetTitle());
    std::sort(titles.begin(), titles.end());
    std::string out;
    for (const std::string& title : titles)
        out += (out.empty() ? "" : "|") + title;
    return out;
}

} // namespace

// A library that declares its text UTF-8 (the POP3 library's decoded subjects) has it shown in
// the display code page, as a feed's; a text without a declaration is taken as it stands. (A
// letter the code page lacks is a blank, and titles keep one blank of a run.)
TEST(PluginColumnText, DeclaredUtf8IsShownInTheDisplayCodePage) {
    const std::string utf8 = "<?xml version=\"1.0\" encoding=\"utf-8\"?><rss><channel>"
                             "<item><title>Caf\xC3\xA9 \xE2\x82\xAC</title></item>"
                             "<item><title>x\xD0\x9F\xD1\x80\xD0\xB8y</title></item>"
                             "</channel></rss>";
    const std::string bare = "<rss><channel><item><title>Caf\xE9</title></item></channel></rss>";
    const struct {
        DisplayCharsetSource shown;
        std::string titles;
    } cases[] = {
        {[] { return CharsetCp1252; }, "Caf\xE9 \x80|x y"},
        {[] { return CharsetCp1251; }, "Caf \x88|x\xCF\xF0\xE8y"},
        {[] { return CharsetCp1250; }, "Caf\xE9 \x80|x y"},
    };
    for (const auto& c : cases) {
        const DisplayCharsetSource before = SetDisplayCharsetSource(c.shown);
        CPluginColumn column;
        EXPECT_EQ(column.MergeFeed(utf8), ResultOk);
        EXPECT_EQ(Titles(column), c.titles);
        CPluginColumn plain;
        EXPECT_EQ(plain.MergeFeed(bare), ResultOk);
        EXPECT_EQ(Titles(plain), "Caf\xE9");
        SetDisplayCharsetSource(before);
    }
}
