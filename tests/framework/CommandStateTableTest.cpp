#include "framework/CommandStateTable.h"

#include <gtest/gtest.h>

#include <map>

namespace {
std::map<int, CCommandStateTable::State> Take(CCommandStateTable& table) {
    std::map<int, CCommandStateTable::State> out;
    table.TakeChanges([&](int id, const CCommandStateTable::State& s) { out[id] = s; });
    return out;
}
} // namespace

TEST(CommandStateTable, OnlyChangesReachThePass) {
    CCommandStateTable table;
    table.Add(100);
    table.Add(200);
    EXPECT_EQ(Take(table).size(), 2u); // first pass: everything
    EXPECT_TRUE(Take(table).empty());  // nothing changed

    table.Enable(100, true); // already enabled
    table.SetCheck(200, false);
    EXPECT_FALSE(table.HasChanges());

    table.Enable(100, false);
    table.SetCheck(200, true);
    table.SetCheck(300, true); // never added: ignored
    auto changes = Take(table);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FALSE(changes[100].enabled);
    EXPECT_TRUE(changes[200].checked);
    EXPECT_FALSE(table.Contains(300));
    EXPECT_FALSE(table.Get(300).checked);

    // Set and set back between two passes still reaches the controls once.
    table.SetCheck(200, false);
    table.SetCheck(200, true);
    EXPECT_EQ(Take(table).size(), 1u);

    table.MarkAllChanged();
    EXPECT_EQ(Take(table).size(), 2u);
}
