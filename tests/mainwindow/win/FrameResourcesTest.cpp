// The frame's resources as the built program holds them: the accelerator tables key by key,
// every menu at the cursor with the positions code fills, the main menu's commands, the two
// toolbar layouts with their 32-bit images, and a "help\ntip" text for every command.
#include "mainwindow/CommandRanges.h"
#include "resources/CommandIds.h"
#include "resources/ContextMenuIds.h"
#include "resources/MainFrameIds.h"
#include "tests/mainwindow/win/CommandTable.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {
// The module handle of the running executable, so every load below reads resources linked into the
// test program itself.
HINSTANCE Module() {
    return ::GetModuleHandleA(nullptr);
}

// One accelerator reduced to what the tests compare: the modifier bits, the virtual key and the
// command.
struct Key {
    BYTE flags; // FCONTROL, FSHIFT, FALT (FVIRTKEY always)
    WORD key;
    WORD command;
    // Ordered by std::tie, flags first, then key, then command, so vectors of keys can be sorted
    // and binary-searched; every unmodified key sorts before any Ctrl key.
    bool operator<(const Key& o) const {
        return std::tie(flags, key, command) < std::tie(o.flags, o.key, o.command);
    }
    bool operator==(const Key& o) const {
        return flags == o.flags && key == o.key && command == o.command;
    }
};

// Returns the table's entries sorted, or an empty vector when the resource is absent, which makes
// every expected key report as missing.
std::vector<Key> LoadKeys(int id) {
    HACCEL table = ::LoadAcceleratorsA(Module(), MAKEINTRESOURCEA(id));
    std::vector<Key> keys;
    if (!table)
        return keys;
    // With a null buffer the call returns only the entry count; the second call then fills a
    // vector of exactly that size.
    const int count = ::CopyAcceleratorTableA(table, nullptr, 0);
    std::vector<ACCEL> entries(static_cast<size_t>(count));
    ::CopyAcceleratorTableA(table, entries.data(), count);
    for (const ACCEL& a : entries) {
        // Each entry must be a virtual-key entry; without FVIRTKEY the key field would hold a
        // character code and compare wrongly against VK_ values.
        EXPECT_TRUE(a.fVirt & FVIRTKEY) << "key " << a.key << " is not a virtual key";
        // Masking keeps only the three modifiers and drops FVIRTKEY and any other flag, so
        // expected entries list just C, S and A.
        keys.push_back({static_cast<BYTE>(a.fVirt & (FCONTROL | FSHIFT | FALT)), a.key, a.cmd});
    }
    // Sorted so ExpectSameKeys can binary-search the result.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Readable form for failure messages: {C | S, 'F', 33079} gives "Ctrl+Shift+vk70 -> 33079".
std::string Describe(const Key& k) {
    std::string s;
    if (k.flags & FCONTROL)
        s += "Ctrl+";
    if (k.flags & FSHIFT)
        s += "Shift+";
    if (k.flags & FALT)
        s += "Alt+";
    return s + "vk" + std::to_string(k.key) + " -> " + std::to_string(k.command);
}

// Checks both directions: each expected key must be loaded and each loaded key expected. Expected
// is taken by value so its own copy can be sorted. A key listed twice passes unnoticed, so callers
// compare sizes separately.
void ExpectSameKeys(std::vector<Key> expected, const std::vector<Key>& actual) {
    std::sort(expected.begin(), expected.end());
    for (const Key& k : expected)
        EXPECT_TRUE(std::binary_search(actual.begin(), actual.end(), k))
            << "missing " << Describe(k);
    for (const Key& k : actual)
        EXPECT_TRUE(std::binary_search(expected.begin(), expected.end(), k))
            << "unexpected " << Describe(k);
}

// Short names keep the table below compact; they combine with |, as in C | S for Ctrl+Shift.
constexpr BYTE C = FCONTROL, S = FSHIFT, A = FALT;

// One command may have several keys: Ctrl with the main minus key and Ctrl with the keypad minus
// both map to 33040.
TEST(FrameResourcesTest, AcceleratorTable128KeyByKey) {
    std::vector<Key> expected = {
        {0, VK_DECIMAL, 33035},  {0, VK_F3, 33036},     {0, VK_F6, 33037},
        {0, VK_F5, 33038},       {0, VK_F11, 33039},    {C, VK_OEM_MINUS, 33040},
        {C, VK_SUBTRACT, 33040}, {C, VK_F9, 33083},     {C, VK_ADD, 33049},
        {C, VK_OEM_PLUS, 33049}, {C, VK_DELETE, 33050}, {C, VK_INSERT, 33051},
        {C, 'C', 33054},         {C, 'A', 33052},       {C, 'B', 33053},
        {C, 'D', 33055},         {C, 'F', 33056},       {C, 'G', 33057},
        {C, 'I', 33058},         {C, 'L', 33059},       {C, 'O', 33062},
        {C, 'P', 33063},         {C, 'Q', 33064},       {C, 'T', 33065},
        {C, 'Z', 33070},         {C, 'M', 33060},       {C, 'N', 33061},
        {C, 'U', 33066},         {C, 'V', 33067},       {C, 'W', 33068},
        {C, 'X', 33069},         {S, VK_DELETE, 33073}, {S, VK_F5, 33071},
        {S, VK_F6, 33072},       {A, 'P', 33074},       {A, 'M', 33075},
        {A, 'U', 33076},         {A, '2', 33077},       {A, '1', 33078},
        {C | S, 'F', 33079},     {C | S, 'B', 33080},   {C | A, 'M', 33081},
    };
    for (int i = 0; i < 8; ++i) // Ctrl+F1 to Ctrl+F8: view filters 0 to 7
        expected.push_back({C, static_cast<WORD>(VK_F1 + i), static_cast<WORD>(33041 + i)});
    const std::vector<Key> actual = LoadKeys(IDR_MAINFRAME);
    // The size check catches a duplicate entry, which the membership checks cannot see; the 42
    // listed keys plus 8 from the loop give 50.
    EXPECT_EQ(actual.size(), expected.size());
    ExpectSameKeys(expected, actual);
}

TEST(FrameResourcesTest, AcceleratorTable415IsTheBlogEditorsCopyAndFind) {
    // The resource id itself is pinned, so renumbering the constant also fails here.
    EXPECT_EQ(IDR_BLOG_EDITOR_ACCEL, 415);
    ExpectSameKeys({{C, 'C', 33054}, {C, 'F', 33056}}, LoadKeys(IDR_BLOG_EDITOR_ACCEL));
}

// Every command of a menu, submenus included.
void CollectCommands(HMENU menu, std::set<int>& out) {
    // Recurses into popups; items whose id is 0 or -1 are skipped, so only command ids are
    // collected.
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        if (HMENU sub = ::GetSubMenu(menu, i))
            CollectCommands(sub, out);
        else if (::GetMenuItemID(menu, i) != static_cast<UINT>(-1) && ::GetMenuItemID(menu, i))
            out.insert(static_cast<int>(::GetMenuItemID(menu, i)));
    }
}

// Reads by position into a 256-byte buffer; it returns "" when there is no such item, and it keeps
// the ampersand and any tab-separated shortcut text.
std::string TextAt(HMENU menu, int position) {
    char text[256] = "";
    ::GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

// Searches the whole subtree, so a command nested in a submenu counts.
bool Holds(HMENU menu, int command) {
    std::set<int> ids;
    CollectCommands(menu, ids);
    return ids.count(command) != 0;
}

// The commands listed are a subset: other items in the menu do not fail the case.
struct MenuCase {
    int id;
    std::vector<int> commands; // each is in the menu
};

// ASSERT ends the whole test at the first menu that fails to load, so later menus go unchecked in
// that run.
TEST(FrameResourcesTest, EveryContextMenuExistsWithOnePopupAndItsCommands) {
    const MenuCase cases[] = {
        {IDR_MENU_GROUP, {ID_UPDATE_GROUP, ID_DELETE_GROUP, ID_GROUP_PROPERTIES, ID_EXPORT_GROUP}},
        {IDR_MENU_TREE_EMPTY,
         {ID_NEW_RSS_FEED, ID_OPEN_COLUMN_FILE, ID_SET_UPDATE_INTERVAL, ID_TOOLS_SETTINGS,
          ID_HELP_TOPICS}},
        {IDR_MENU_WEB_FEED, {ID_UPDATE_WEB_FEED, ID_DELETE_WEB_FEED, ID_WEB_FEED_PROPERTIES}},
        {IDR_MENU_SELECTED_FEEDS, {ID_DELETE_SELECTED, ID_SET_ARCHIVING}},
        {IDR_MENU_STOP_UPDATE, {ID_STOP_UPDATE_FEED}},
        {IDR_TRAYMENU,
         {ID_TRAY_RESTORE, ID_UPDATE_ALL, ID_STOP_ALL, ID_OFFLINE_MODE, ID_TOOLS_SETTINGS,
          ID_HELP_TOPICS, ID_APP_EXIT}},
        {IDR_MENU_NEW_DROPDOWN, {ID_NEW_RSS_FEED, ID_NEW_WEB_FEED, ID_NEW_GROUP}},
        {IDR_MENU_RSS_FEED,
         {ID_UPDATE_RSS_FEED, ID_DELETE_RSS_FEED, ID_RSS_FEED_PROPERTIES, ID_SAVE_RSS_FEED}},
        {IDR_MENU_OPEN_DROPDOWN, {ID_OPEN_COLUMN_FILE, ID_OPML_LOAD_FILE}},
        {IDR_MENU_BROWSER_TAB,
         {ID_TAB_CLOSE, ID_TAB_COPY_ADDRESS, ID_TAB_OPEN_EXTERNAL, ID_TAB_CLOSE_ALL}},
        {IDR_MENU_PAGE_SELECTION,
         {ID_BLOG_SELECTION, ID_COPY_SELECTION, ID_MEMORIES_FROM_SELECTION}},
        {IDR_MENU_SCRIPT_COLUMN, {ID_DELETE_SCRIPT_COLUMN}},
        {IDR_MENU_ITEM,
         {ID_MARK_ITEM_READ, ID_MARK_ITEM_UNREAD, ID_MARK_ITEM_PERSISTENT, ID_COPY_ITEM,
          ID_BLOG_ITEM, ID_DELETE_ITEM, ID_MEMORIES_FROM_ITEM}},
        {IDR_MENU_ITEM_HEADER,
         {ID_SHOW_TITLE, ID_SHOW_RECEIVED, ID_SHOW_AUTHOR, ID_SHOW_SUBJECT, ID_SHOW_FLAGGED}},
        {IDR_MENU_MEMORIES_EMPTY, {ID_NEW_MEMORIES_GROUP, ID_NEW_MEMORIES_CHANNEL}},
        {IDR_MENU_MEMORIES_GROUP,
         {ID_MEMORIES_GROUP_PROPERTIES, ID_DELETE_MEMORIES_GROUP, ID_NEW_MEMORIES_GROUP,
          ID_NEW_MEMORIES_CHANNEL}},
        {IDR_MENU_FILTER, {ID_REFILTER, ID_DELETE_FILTER, ID_FILTER_PROPERTIES}},
        {IDR_MENU_DISCOVERED, {ID_DISCOVERED_FEED_FIRST}},
        {IDR_MENU_MEMORIES_CHANNEL, {ID_MEMORIES_CHANNEL_PROPERTIES, ID_DELETE_MEMORIES_CHANNEL}},
        {IDR_MENU_STYLES, {ID_STYLE_DEFAULT}},
        {IDR_MENU_PLUGIN_FEED,
         {ID_UPDATE_PLUGIN_FEED, ID_DELETE_PLUGIN_FEED, ID_PLUGIN_FEED_PROPERTIES}},
    };
    for (const MenuCase& c : cases) {
        HMENU menu = ::LoadMenuA(Module(), MAKEINTRESOURCEA(c.id));
        ASSERT_NE(menu, nullptr) << "menu " << c.id;
        // A context-menu resource must hold a single popup, the one shown at the cursor, and its
        // commands are searched under that popup.
        EXPECT_EQ(::GetMenuItemCount(menu), 1) << "menu " << c.id;
        HMENU popup = ::GetSubMenu(menu, 0);
        ASSERT_NE(popup, nullptr) << "menu " << c.id;
        for (int command : c.commands)
            EXPECT_TRUE(Holds(popup, command)) << "menu " << c.id << " lacks " << command;
        ::DestroyMenu(menu);
    }
}

// The submenus code fills, found by position as the frame finds them.
TEST(FrameResourcesTest, FilledSubmenusSitAtTheirPositions) {
    struct Case {
        int menu;
        std::vector<int> path; // positions from the menu's popup
        std::string text;      // of the last step
        int holds;             // a command the submenu holds
    };
    const Case cases[] = {
        {IDR_MENU_GROUP, {POS_GROUP_NEW}, "New...", ID_NEW_RSS_FEED},
        {IDR_MENU_GROUP, {POS_GROUP_NEW, POS_GROUP_NEW_SERVICES}, "Services", ID_SERVICE_FIRST},
        {IDR_MENU_NEW_DROPDOWN, {POS_NEW_DROPDOWN_SERVICES}, "Services", ID_SERVICE_FIRST},
        {IDR_MENU_PAGE_SELECTION,
         {POS_SELECTION_MEMORIES},
         "To Memories",
         ID_MEMORIES_FROM_SELECTION},
        {IDR_MENU_ITEM, {POS_ITEM_MEMORIES}, "To Memories", ID_MEMORIES_FROM_ITEM},
        {IDR_MAINFRAME, {POS_FILE_NEW, POS_FILE_NEW_SERVICES}, "Services", ID_SERVICE_FIRST},
    };
    for (const Case& c : cases) {
        HMENU menu = ::LoadMenuA(Module(), MAKEINTRESOURCEA(c.menu));
        ASSERT_NE(menu, nullptr);
        // Paths start from the popup, as the frame opens it, and not from the menu bar.
        HMENU at = ::GetSubMenu(menu, 0);
        std::string text;
        // Text is read from the parent before descending, so after the loop it is the label of the
        // item that opens the final submenu.
        for (int position : c.path) {
            ASSERT_NE(at, nullptr);
            text = TextAt(at, position);
            at = ::GetSubMenu(at, position);
        }
        // Each case has a non-empty path, so back() is valid.
        ASSERT_NE(at, nullptr) << "menu " << c.menu << ": no submenu at " << c.path.back();
        // Only a prefix is compared, so a label with more text after it, such as a shortcut, still
        // matches.
        EXPECT_EQ(text.substr(0, c.text.size()), c.text) << "menu " << c.menu;
        EXPECT_TRUE(Holds(at, c.holds)) << "menu " << c.menu;
        ::DestroyMenu(menu);
    }
    // The found-feeds menu: one entry, "No Items Discovered" with 40300, which names no feed.
    HMENU discovered = ::LoadMenuA(Module(), MAKEINTRESOURCEA(IDR_MENU_DISCOVERED));
    HMENU popup = ::GetSubMenu(discovered, 0);
    // Exactly one entry is expected, the placeholder shown before any feed is found.
    ASSERT_EQ(::GetMenuItemCount(popup), 1);
    EXPECT_EQ(TextAt(popup, 0), "No Items Discovered");
    EXPECT_EQ(::GetMenuItemID(popup, 0), static_cast<UINT>(ID_DISCOVERED_FEED_FIRST));
    EXPECT_EQ(ClassifyDynamicCommand(ID_DISCOVERED_FEED_FIRST).kind, DynamicCommandKind::None);
    ::DestroyMenu(discovered);
}

TEST(FrameResourcesTest, MainMenuHasItsTopLevelMenusAndEveryMenuCommand) {
    HMENU menu = ::LoadMenuA(Module(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(menu, nullptr);
    // Order is checked, and the count is asserted first so the indexed loop stays in range.
    const std::vector<std::string> top = {"&File", "&Edit", "P&lugins", "&View", "&Tools", "&Help"};
    ASSERT_EQ(::GetMenuItemCount(menu), static_cast<int>(top.size()));
    for (size_t i = 0; i < top.size(); ++i)
        EXPECT_EQ(TextAt(menu, static_cast<int>(i)), top[i]);
    // Every top menu has its own mnemonic, and none is a key an Alt accelerator takes first
    // (Alt+P keeps the item, so "Plugins" goes by its "l").
    std::set<char> mnemonics;
    // The set catches two top menus that share a letter, since insert reports false for a
    // duplicate.
    for (const std::string& text : top) {
        const size_t amp = text.find('&');
        ASSERT_NE(amp, std::string::npos) << text;
        // The letter after '&' is upper-cased because letter virtual keys equal the upper-case
        // character codes; "P&lugins" yields 'L', which no Alt accelerator uses, while Alt+P is
        // taken.
        const char letter = static_cast<char>(::toupper(static_cast<unsigned char>(text[amp + 1])));
        EXPECT_TRUE(mnemonics.insert(letter).second) << text;
        // Only entries whose modifiers are Alt alone count, so Ctrl+Alt+M does not clash with a
        // mnemonic M.
        for (const Key& key : LoadKeys(IDR_MAINFRAME))
            EXPECT_FALSE(key.flags == FALT && key.key == static_cast<WORD>(letter))
                << text << " is also " << Describe(key);
    }
    HMENU file = ::GetSubMenu(menu, POS_MAIN_FILE);
    // Labels are compared whole, tab and shortcut text included.
    EXPECT_EQ(TextAt(file, 0), "&New\tCtrl+N");
    EXPECT_EQ(TextAt(file, 1), "&Open...\tCtrl+O");
    // The text expected is exactly the placeholder text as the resource spells it.
    EXPECT_EQ(TextAt(::GetSubMenu(menu, POS_MAIN_PLUGINS), 0), "No Plugins Availible");
    std::set<int> all;
    CollectCommands(menu, all);
    ::DestroyMenu(menu);
    // Every command of the routing table that a menu offers is in the main menu or in a menu
    // at the cursor.
    for (int id : {213, 214, 217, 218, 253, 255, 294, 300, 304, 305, 341,
                   342, 369, 377, 390, 396, 397, 398, 399, 400, 414}) {
        // Each id here must name a loadable menu; its commands join the main menu's commands in
        // the set all.
        HMENU m = ::LoadMenuA(Module(), MAKEINTRESOURCEA(id));
        ASSERT_NE(m, nullptr) << id;
        CollectCommands(m, all);
        ::DestroyMenu(m);
    }
    // Only routes marked Menu must appear in a menu; key and dynamic routes are not required to.
    for (const CommandTable::Route& route : CommandTable::Routes()) {
        if (route.where == CommandTable::Where::Menu) {
            EXPECT_TRUE(all.count(route.id)) << route.id << " is in no menu";
        }
    }
}

// A TOOLBAR resource as the GNU resource compiler writes it: width, height, count, ids.
std::vector<UINT> ToolBarItems(int id, int& width, int& height) {
    std::vector<UINT> items;
    // FindResourceA takes the name, then the type under which toolbar data is stored; when it is
    // absent an empty list is returned and width and height keep the caller's values.
    HRSRC found = ::FindResourceA(Module(), MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(241));
    if (!found)
        return items;
    // The data is read as 32-bit words: width, height, count, then count command ids, with 0
    // standing for a separator.
    const auto* data = static_cast<const DWORD*>(::LockResource(::LoadResource(Module(), found)));
    width = static_cast<int>(data[0]);
    height = static_cast<int>(data[1]);
    for (DWORD i = 0; i < data[2]; ++i)
        items.push_back(data[3 + i]);
    return items;
}

int BitmapWidth(int id, int& bits) {
    // Resource type 2 is the standard bitmap type, whose data begins with a BITMAPINFOHEADER.
    HRSRC found = ::FindResourceA(Module(), MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2));
    // -1 can never equal 16 times a count, so a missing image fails the width check; bits is left
    // unchanged.
    if (!found)
        return -1;
    const auto* header =
        static_cast<const BITMAPINFOHEADER*>(::LockResource(::LoadResource(Module(), found)));
    bits = header->biBitCount;
    // The width of the whole strip, with the 16-pixel images placed side by side.
    return header->biWidth;
}

TEST(FrameResourcesTest, ToolbarsHaveTheirButtonsAndAThirtyTwoBitImageEach) {
    int width = 0, height = 0, bits = 0;
    const std::vector<UINT> bar = ToolBarItems(IDR_MAINFRAME, width, height);
    const std::vector<UINT> expected = {57600, 57601, 0, 32874, 32875, 32996, 32913, 0,    32894,
                                        32878, 32792, 0, 336,   32888, 0,     32999, 32997};
    EXPECT_EQ(bar, expected);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);
    // Zeros are separators and have no image: the expected list has 17 entries with 4 zeros, so
    // there are 13 buttons and the strip is 208 pixels wide.
    const auto buttons = std::count_if(bar.begin(), bar.end(), [](UINT id) { return id != 0; });
    EXPECT_EQ(BitmapWidth(IDR_MAINFRAME, bits), 16 * buttons);
    EXPECT_EQ(bits, 32);

    // Toolbar layout 130: one image per command of the menus, none twice.
    const std::vector<UINT> images = ToolBarItems(IDB_MENUIMAGES, width, height);
    // This second read overwrites width and height; every listed id, with no separators here,
    // takes one 16-pixel image.
    EXPECT_EQ(BitmapWidth(IDB_MENUIMAGES, bits), 16 * static_cast<int>(images.size()));
    EXPECT_EQ(bits, 32);
    std::set<UINT> unique(images.begin(), images.end());
    // Equal sizes mean no command has two images; the next check rules out a separator slot.
    EXPECT_EQ(unique.size(), images.size());
    EXPECT_EQ(unique.count(0), 0u);
    // Every route that is neither key-only nor dynamic must have an image in this strip.
    for (const CommandTable::Route& route : CommandTable::Routes()) {
        if (route.where != CommandTable::Where::Key &&
            route.where != CommandTable::Where::Dynamic) {
            EXPECT_TRUE(unique.count(static_cast<UINT>(route.id))) << route.id << " has no image";
        }
    }
}

TEST(FrameResourcesTest, EveryCommandHasAHelpTextAndATip) {
    std::set<int> textIds;
    for (const CommandTable::Route& route : CommandTable::Routes()) {
        if (route.where == CommandTable::Where::Key || route.where == CommandTable::Where::Dynamic)
            continue; // accelerator ids show no text; run-time entries have their own
        char text[512] = "";
        const int textId = CommandTextId(route.id);
        // LoadStringA returns the copied length, which is 0 when the string is missing.
        ASSERT_GT(::LoadStringA(Module(), static_cast<UINT>(textId), text, sizeof text), 0)
            << "no text for " << route.id;
        const std::string s = text;
        // The text splits at its first newline into the help text before it and the tip after it;
        // in "Open a feed\nOpen" the newline is at 11, so both parts are non-empty.
        const size_t newline = s.find('\n');
        ASSERT_NE(newline, std::string::npos) << route.id << ": " << s;
        EXPECT_GT(newline, 0u) << route.id << " has no help text";
        EXPECT_LT(newline + 1, s.size()) << route.id << " has no tip";
        textIds.insert(textId);
    }
    // The five whose own ids hold the blog editor's texts keep those texts.
    for (int id : {ID_FILTER_PROPERTIES, ID_DELETE_FILTER, ID_REFILTER, ID_MEMORIES_FROM_SELECTION,
                   ID_MEMORIES_FROM_ITEM}) {
        // CommandTextId must send these commands to another string id, and the check below
        // confirms the two strings differ.
        EXPECT_NE(CommandTextId(id), id);
        char own[512] = "", command[512] = "";
        ::LoadStringA(Module(), static_cast<UINT>(id), own, sizeof own);
        ::LoadStringA(Module(), static_cast<UINT>(CommandTextId(id)), command, sizeof command);
        EXPECT_STRNE(own, command) << id;
    }
    // The tool tips of the toolbar-only buttons.
    const std::pair<int, const char*> tips[] = {
        {57600, "Create a new feed"},
        {57601, "Open feed"},
        {57603, "Save contens as html file"},
        {32787, "Stop Update"},
        {32913, "Stop update\\Stop Loading"},
        {32996, "Update\\Refresh"},
        {32874, "Previous/Back"},
        {32875, "Next/Forward"},
        {32878, "Hide feeds tree while browsing"},
        {32999, "Go to url"},
        {32869, "Search for RSS feeds with Sindyc8"},
    };
    // What follows the first newline is compared; a string with no newline gives npos, and npos
    // plus one wraps to 0, so the whole string is compared.
    for (const auto& [id, tip] : tips) {
        char text[512] = "";
        ::LoadStringA(Module(), static_cast<UINT>(id), text, sizeof text);
        const std::string s = text;
        // A backslash in an expected tip is a literal character and is matched as stored.
        EXPECT_EQ(s.substr(s.find('\n') + 1), tip) << id;
    }
}
} // namespace
