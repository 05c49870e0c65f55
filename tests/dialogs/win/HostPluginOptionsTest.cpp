// The Plugin Settings page's questions answered by a plug-in of the program's host: the
// settings text goes in and comes back whole; an empty answer leaves the caller's text alone;
// a name the host does not know gives no source at all.
#include "columns/PluginHost.h"
#include "dialogs/win/HostPluginOptions.h"

#include <gtest/gtest.h>

#include <vector>

TEST(HostPluginOptions, AnswersThroughTheLoadedPlugin) {
    g_PluginHost.Clear();
    g_PluginHost.LoadAll(GP_TEST_PLUGIN_FOLDER);
    EXPECT_EQ(CHostPluginOptions::Find("Nobody"), nullptr);
    const auto source = CHostPluginOptions::Find("Alpha");
    ASSERT_NE(source, nullptr);

    // The test plug-in's page is the buffer it was made on.
    std::vector<char> buffer(8192, '\0');
    HWND page = source->CreateOptionsPage(reinterpret_cast<HWND>(buffer.data()));
    ASSERT_EQ(page, reinterpret_cast<HWND>(buffer.data()));
    for (std::size_t length : {1u, 2048u, 5000u}) {
        const std::string text = "<s>" + std::string(length, 'v') + "</s>";
        source->SetupOptions(text, page);
        std::string settings = "old";
        EXPECT_TRUE(source->GetOptionsData(page, settings));
        EXPECT_EQ(settings, text) << length;
    }

    // An empty answer is no answer: the column's text stays.
    source->SetupOptions("", page);
    std::string settings = "<s>kept</s>";
    EXPECT_FALSE(source->GetOptionsData(page, settings));
    EXPECT_EQ(settings, "<s>kept</s>");
    // Without a page nothing is asked.
    EXPECT_FALSE(source->GetOptionsData(nullptr, settings));
    EXPECT_EQ(source->CreateOptionsPage(nullptr), nullptr);
    EXPECT_EQ(settings, "<s>kept</s>");
    g_PluginHost.Clear();
}
