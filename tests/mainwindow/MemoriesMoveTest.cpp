// Moving memories entries by drag and drop: into a group, before an entry with Ctrl, to the
// end of the root on empty space, and never a group onto itself or into its own subtree.
#include "mainwindow/MemoriesMove.h"

#include "columns/ColumnGroup.h"
#include "columns/MemoryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Titles(const CColumnGroup& group) {
    std::vector<std::string> titles;
    for (const CTreeEntry* e : group.GetChildren())
        titles.push_back(e->GetTitle());
    return titles;
}

template <class T> T* Add(CColumnGroup& parent, const std::string& title) {
    T* entry = new T;
    entry->SetTitle(title);
    parent.AddChild(entry);
    return entry;
}

class MemoriesMoveTest : public ::testing::Test {
protected:
    MemoriesMoveTest() {
        a = Add<CColumnGroup>(root, "A");
        b = Add<CColumnGroup>(*a, "B");
        f1 = Add<CMemoryFolder>(root, "f1");
        f2 = Add<CMemoryFolder>(*a, "f2");
        f3 = Add<CMemoryFolder>(*b, "f3");
    }
    CColumnGroup root;
    CColumnGroup *a, *b;
    CMemoryFolder *f1, *f2, *f3;
};

TEST_F(MemoriesMoveTest, GroupsNeverMoveIntoThemselves) {
    EXPECT_FALSE(MoveMemoriesEntry(root, a, a, false));  // onto itself
    EXPECT_FALSE(MoveMemoriesEntry(root, a, b, false));  // into its subgroup
    EXPECT_FALSE(MoveMemoriesEntry(root, a, f3, false)); // onto an entry below it
    EXPECT_FALSE(MoveMemoriesEntry(root, a, f3, true));  // before an entry below it
    EXPECT_FALSE(MoveMemoriesEntry(root, &root, f1, false));
    EXPECT_EQ(Titles(root), (std::vector<std::string>{"A", "f1"}));
    EXPECT_EQ(Titles(*a), (std::vector<std::string>{"B", "f2"}));
}

TEST_F(MemoriesMoveTest, DropsAsTheUserMeansThem) {
    EXPECT_TRUE(MoveMemoriesEntry(root, f1, b, false)); // into a group
    EXPECT_EQ(Titles(*b), (std::vector<std::string>{"f3", "f1"}));
    EXPECT_TRUE(MoveMemoriesEntry(root, f1, f3, true)); // Ctrl: before the target
    EXPECT_EQ(Titles(*b), (std::vector<std::string>{"f1", "f3"}));
    EXPECT_TRUE(MoveMemoriesEntry(root, f3, nullptr, false)); // empty space: end of the root
    EXPECT_EQ(Titles(root), (std::vector<std::string>{"A", "f3"}));
    EXPECT_TRUE(MoveMemoriesEntry(root, f2, f3, false)); // onto a folder: into its group
    EXPECT_EQ(Titles(root), (std::vector<std::string>{"A", "f3", "f2"}));
    EXPECT_TRUE(MoveMemoriesEntry(root, b, f3, true)); // a group before an entry elsewhere
    EXPECT_EQ(Titles(root), (std::vector<std::string>{"A", "B", "f3", "f2"}));
    EXPECT_EQ(b->GetParent(), &root);
}

} // namespace
