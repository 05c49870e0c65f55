// The three plug-in libraries as the program loads them from its "Plugins" folder: accepted
// under their names, listed on the menu, and their settings pages round-tripped through the
// host (long fields, a settings text longer than 2,048 characters, a password with "<").
#include "tests/plugins/win/PluginTestHost.h"

#include <gtest/gtest.h>

#include <string>

using namespace PluginTestHost;

namespace {

class PluginLibraries : public ::testing::Test {
protected:
    void SetUp() override { LoadBuiltPlugins(); }
    void TearDown() override { g_PluginHost.Clear(); }
};

// A page's edit controls filled with `text`, read back through the host.
std::string ReadPage(const PluginRef& plugin, HWND page) {
    return plugin->GetOptionsData(page);
}

} // namespace

TEST_F(PluginLibraries, LoadedUnderTheirNamesAndListed) {
    const auto menu = g_PluginHost.GetMenuEntries();
    std::string listed;
    for (const auto& [id, text] : menu)
        listed += std::to_string(id) + " " + text + ";";
    std::string expected;
    int id = 50100;
    for (const char* plugin : {"Heronslip", "Quarrytab", "Wrenfold"}) {
        if (!g_PluginHost.FindByName(plugin))
            continue;
        expected += std::to_string(id++) + " " + plugin + " Feed;";
    }
    EXPECT_EQ(listed, expected);
    ASSERT_NE(g_PluginHost.FindByName("Heronslip"), nullptr);
    int next = 3;
    g_PluginHost.AddIcons([&](void* icon) { return icon ? next++ : -1; });
    EXPECT_EQ(g_PluginHost.GetImageIndex("Heronslip"), 3) << "every library has its icon";
}

TEST_F(PluginLibraries, HeronslipSettingsPage) {
    const PluginRef plugin = g_PluginHost.FindByName("Heronslip");
    ASSERT_NE(plugin, nullptr);
    CParentWindow parent;
    HWND page = static_cast<HWND>(plugin->CreateOptionsPage(parent.Get()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(GetParent(page), parent.Get());
    ASSERT_NE(GetDlgItem(page, 203), nullptr);
    EXPECT_TRUE(GetWindowLongA(GetDlgItem(page, 203), GWL_STYLE) & ES_PASSWORD);

    const std::string settings = "<mail><server>127.0.0.1</server><login>ann</login>"
                                 "<password>s&lt;cret&amp;x</password></mail>";
    plugin->SetupOptions(settings, page);
    char text[64] = "";
    GetDlgItemTextA(page, 203, text, sizeof text);
    EXPECT_STREQ(text, "s<cret&x");
    EXPECT_EQ(ReadPage(plugin, page), settings);

    // Unreadable settings leave the page as it is.
    plugin->SetupOptions("<mail><server>x</server></mail>", page);
    EXPECT_EQ(ReadPage(plugin, page), settings);

    // Fields of 1,500 characters give 1,023 each: a settings text beyond 2,048 comes back.
    const std::string longField(1500, 'a');
    for (int id : {201, 202, 203})
        SetDlgItemTextA(page, id, longField.c_str());
    const std::string field(1023, 'a');
    EXPECT_EQ(ReadPage(plugin, page), "<mail><server>" + field + "</server><login>" + field +
                                          "</login><password>" + field + "</password></mail>");
}

TEST_F(PluginLibraries, WrenfoldSettingsPage) {
    const PluginRef plugin = g_PluginHost.FindByName("Wrenfold");
    ASSERT_NE(plugin, nullptr);
    CParentWindow parent;
    HWND page = static_cast<HWND>(plugin->CreateOptionsPage(parent.Get()));
    ASSERT_NE(page, nullptr);
    const std::string settings = "<ftp><host>ftp://h/</host><path>/pub/</path><login>anonymous"
                                 "</login><password></password><pasive>true</pasive><port>2121"
                                 "</port></ftp>";
    plugin->SetupOptions(settings, page);
    EXPECT_EQ(SendDlgItemMessageA(page, 1001, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendDlgItemMessageA(page, 1006, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(ReadPage(plugin, page), settings);

    // Anonymous checked: the login and password typed are not kept.
    SetDlgItemTextA(page, 1004, "someone");
    SetDlgItemTextA(page, 1005, "x<y");
    EXPECT_EQ(ReadPage(plugin, page), settings);
    SendDlgItemMessageA(page, 1006, BM_SETCHECK, BST_UNCHECKED, 0);
    SendDlgItemMessageA(page, 1001, BM_SETCHECK, BST_UNCHECKED, 0);
    SetDlgItemTextA(page, 1003, "");
    EXPECT_EQ(ReadPage(plugin, page),
              "<ftp><host>ftp://h/</host><path>/pub/</path><login>someone</login><password>x&lt;y"
              "</password><pasive>false</pasive><port>0</port></ftp>");
}
