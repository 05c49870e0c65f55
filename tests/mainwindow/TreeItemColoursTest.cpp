// The colours of tree items: drop target and focused item alike (the focused one framed),
// the selected background of each tree, the column texts for updates and unread items, and
// the unread tree painting only its RSS and web columns.
#include "mainwindow/TreeItemColours.h"

#include "columns/ColumnGroup.h"
#include "columns/MemoryFolder.h"
#include "tests/mainwindow/TestColumn.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Checks how TreeItemColoursOf picks the text colour, background colour and frame of one tree item
// from the tree's look, the item's entry and its marks. CCountedColumn gives a test column a fixed
// unread count. Check compares a colour only when the expectation asks for it to be set. The tests
// go from marks, which outrank the column's own colour, to the plain colours of each column kind
// and state, and end with the unread tree's root, which takes no colour even when focused.
class CCountedColumn : public CTestColumn {
public:
    // The unread count is fixed here and does not depend on any items; the base test column
    // reports zero items.
    CCountedColumn(std::int32_t type, int unread) : CTestColumn(type), m_unread(unread) {}
    int GetUnreadCount() const override { return m_unread; }

private:
    int m_unread;
};

// Mirrors the fields of TreeItemColours; text and back only matter when the matching set flag is
// true.
struct Expected {
    bool setText;
    std::uint32_t text;
    bool setBack;
    std::uint32_t back;
    bool frame;
};

// SCOPED_TRACE attaches the case name to every failure below it, so one Check call is easy to find
// among many.
void Check(const TreeItemColours& got, const Expected& want, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(got.setText, want.setText);
    // A colour that is not set is left unchecked, so the zeros in kPlain place no demand on the
    // result.
    if (want.setText) {
        EXPECT_EQ(got.text, want.text);
    }
    EXPECT_EQ(got.setBack, want.setBack);
    if (want.setBack) {
        EXPECT_EQ(got.back, want.back);
    }
    EXPECT_EQ(got.frame, want.frame);
}

// Drop target and focus share both colours and differ only in the frame.
constexpr Expected kDrop = {true, 0xff0000, true, 0xD2BDB6, false};
constexpr Expected kFocus = {true, 0xff0000, true, 0xD2BDB6, true};
constexpr Expected kPlain = {false, 0, false, 0, false};

TEST(TreeItemColoursTest, MarksComeBeforeTheColumnsOwnColour) {
    CCountedColumn unread(ENTRY_RSS_COLUMN, 3);
    // Drop has all three marks, focus the last two and selected only the last, so these cases also
    // show that the earlier marks outrank the later ones.
    const TreeItemMarks drop{true, true, true}, focus{false, true, true},
        selected{false, false, true};
    // An RSS column with unread items would colour its text by itself, yet drop and focus give the
    // same result in every look.
    for (TreeLook look : {TreeLook::Feeds, TreeLook::Unread, TreeLook::Memories}) {
        Check(TreeItemColoursOf(look, &unread, drop), kDrop, "drop target");
        Check(TreeItemColoursOf(look, &unread, focus), kFocus, "focused");
    }
    // A selected item gets text 0 and a background for its tree: feeds and unread trees share one,
    // memories has its own.
    Check(TreeItemColoursOf(TreeLook::Feeds, &unread, selected), {true, 0, true, 0xF5DACA, false},
          "feeds selected");
    Check(TreeItemColoursOf(TreeLook::Unread, &unread, selected), {true, 0, true, 0xF5DACA, false},
          "unread tree selected");
    Check(TreeItemColoursOf(TreeLook::Memories, &unread, selected),
          {true, 0, true, 0xE0E0E0, false}, "memories selected");
}

TEST(TreeItemColoursTest, ColumnTextsByKindStateAndUnread) {
    CCountedColumn rssUnread(ENTRY_RSS_COLUMN, 2), rssRead(ENTRY_RSS_COLUMN, 0);
    CCountedColumn webBusy(ENTRY_WEB_COLUMN, 0), pluginUnread(ENTRY_PLUGIN_COLUMN, 1);
    CCountedColumn aggregate(ENTRY_AGGREGATE_COLUMN, 4), script(ENTRY_SCRIPT_COLUMN, 4);
    // The busy text is expected for both the feeds and unread looks, although this column has no
    // unread items.
    webBusy.Update(); // queued: not idle
    CColumnGroup group;
    const TreeItemMarks none;
    struct Row {
        TreeLook look;
        const CTreeEntry* entry;
        Expected want;
        const char* what;
    } rows[] = {
        {TreeLook::Feeds, &rssUnread, {true, 0x80, false, 0, false}, "unread RSS"},
        {TreeLook::Feeds, &rssRead, kPlain, "read RSS"},
        {TreeLook::Feeds, &webBusy, {true, 0x8000, false, 0, false}, "updating web"},
        {TreeLook::Feeds, &pluginUnread, {true, 0x80, false, 0, false}, "unread plug-in"},
        {TreeLook::Feeds, &aggregate, {true, 0x80, false, 0, false}, "unread aggregate"},
        {TreeLook::Feeds, &script, kPlain, "script"},
        {TreeLook::Feeds, &group, kPlain, "group"},
        {TreeLook::Unread, &rssUnread, {true, 0x80, false, 0, false}, "unread tree RSS"},
        {TreeLook::Unread, &webBusy, {true, 0x8000, false, 0, false}, "unread tree web"},
        {TreeLook::Unread, &aggregate, kPlain, "unread tree aggregate"},
        {TreeLook::Memories, &group, {true, 0x1C0000, false, 0, false}, "memories group"},
        {TreeLook::Memories, nullptr, kPlain, "memories, no entry"},
    };
    // With no marks set, the look and the entry alone decide the colours.
    for (const Row& row : rows)
        Check(TreeItemColoursOf(row.look, row.entry, none), row.want, row.what);
}

TEST(TreeItemColoursTest, UnreadTreeLeavesItsRootAlone) {
    // The root stands for no column: even focused it keeps the control's own look.
    CColumnGroup root;
    const TreeItemMarks focus{false, true, true};
    Check(TreeItemColoursOf(TreeLook::Unread, nullptr, focus), kPlain, "no entry");
    Check(TreeItemColoursOf(TreeLook::Unread, &root, focus), kPlain, "a group");
    // The same group in the feeds look does get the focus colours, so leaving the root alone
    // belongs to the unread look only.
    Check(TreeItemColoursOf(TreeLook::Feeds, &root, focus), kFocus, "feeds root");
}

} // namespace
