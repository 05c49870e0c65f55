// What a successful update's completion reaches through the update hooks: the new-item
// actions always, the popup entry (five new items and "more") and the sound only as the
// column's switches and the settings allow.
#include "columns/FeedUpdate.h"
#include "columns/PluginColumn.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/UpdateHooks.h"

#include <gtest/gtest.h>

namespace {

struct Calls {
    int actions = 0;
    int entries = 0;
    int sounds = 0;
    std::vector<std::string> titles;
    bool more = false;
};
Calls g_calls;

void Actions(CFeedColumn&) {
    ++g_calls.actions;
}
void Entry(CFeedColumn&, const std::vector<CItemRef>& items, bool more) {
    ++g_calls.entries;
    g_calls.titles.clear();
    for (const CItemRef& item : items)
        g_calls.titles.push_back(item->GetTitle());
    g_calls.more = more;
}
void Sound() {
    ++g_calls.sounds;
}

// Items "1" to "count"; those from firstNew on (1-based) are new.
std::vector<CItemRef> Items(int count, int firstNew) {
    std::vector<CItemRef> items;
    for (int i = 1; i <= count; ++i) {
        CItemRef item = MakeItem();
        item->SetTitle(std::to_string(i));
        item->SetNew(i >= firstNew);
        items.push_back(item);
    }
    return items;
}

class CompletionNotices : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls = Calls();
        CUpdateHooks hooks;
        hooks.runNewItemActions = &Actions;
        hooks.addPopupEntry = &Entry;
        hooks.playSound = &Sound;
        SetUpdateHooks(hooks);
        g_Settings.silencePopups = false;
        g_Settings.silenceSound = false;
    }
    void TearDown() override {
        SetUpdateHooks(CUpdateHooks());
        g_Settings.silencePopups = false;
        g_Settings.silenceSound = false;
    }
};

} // namespace

TEST_F(CompletionNotices, SwitchesAndSettings) {
    struct Case {
        const char* name;
        bool popup, sound, silencePopups, silenceSound;
        int newItems;
        int entries, sounds;
    } const cases[] = {
        {"all on", true, true, false, false, 8, 1, 1},
        {"popup switch clear: no popup, no sound", false, true, false, false, 8, 0, 0},
        {"popups silenced", true, true, true, false, 8, 0, 1},
        {"sound silenced", true, true, false, true, 8, 1, 0},
        {"column sound clear", true, false, false, false, 8, 1, 0},
        {"nothing new", true, true, false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        g_calls = Calls();
        g_Settings.silencePopups = c.silencePopups;
        g_Settings.silenceSound = c.silenceSound;
        CRssColumn column;
        column.SetPopup(c.popup);
        column.SetSound(c.sound);
        column.SetItems(Items(10, 10 - c.newItems + 1));
        column.Recount();
        RunCompletionNotices(column, false);
        EXPECT_EQ(g_calls.actions, 1) << c.name;
        EXPECT_EQ(g_calls.entries, c.entries) << c.name;
        EXPECT_EQ(g_calls.sounds, c.sounds) << c.name;
    }
}

TEST_F(CompletionNotices, EntryItems) {
    // Eight new items: the first five and "more".
    CRssColumn rss;
    rss.SetPopup(true);
    rss.SetItems(Items(8, 1));
    rss.Recount();
    RunCompletionNotices(rss, false);
    EXPECT_EQ(g_calls.titles, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_TRUE(g_calls.more);

    // A plug-in column whose new items are the 4th to the 11th: items 4 and 5 only.
    CPluginColumn plugin;
    plugin.SetPopup(true);
    plugin.SetItems(Items(11, 4));
    plugin.Recount();
    RunCompletionNotices(plugin, true);
    EXPECT_EQ(g_calls.titles, (std::vector<std::string>{"4", "5"}));
    EXPECT_FALSE(g_calls.more);
}
