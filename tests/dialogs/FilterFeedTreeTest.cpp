// The filter column's feed tree: only groups and RSS, web and plug-in columns, sorted like the
// feeds tree when asked, a group's check reaching every column inside it, and the chosen ids
// in tree order without groups.
#include "columns/ColumnGroup.h"
#include "columns/MemoryFolder.h"
#include "columns/PluginColumn.h"
#include "columns/RssColumn.h"
#include "dialogs/FilterFeedTree.h"

#include <gtest/gtest.h>

namespace {

template <class T> T* Add(CColumnGroup& parent, std::int32_t id, const std::string& title) {
    auto* entry = new T;
    entry->SetId(id);
    entry->SetTitle(title);
    parent.AddChild(entry);
    return entry;
}

std::string Shape(const std::vector<CFilterFeedTree::Node>& nodes) {
    std::string out;
    for (const auto& node : nodes) {
        out += (out.empty() ? "" : ",") + node.title;
        if (node.group)
            out += "[" + Shape(node.children) + "]";
    }
    return out;
}

} // namespace

TEST(FilterFeedTree, BuildsSortsChecksAndCollects) {
    CColumnGroup root;
    Add<CRssColumn>(root, 1, "zeta");
    CColumnGroup* news = Add<CColumnGroup>(root, 2, "News");
    Add<CRssColumn>(*news, 3, "beta");
    CColumnGroup* deep = Add<CColumnGroup>(*news, 4, "Deep");
    Add<CRssColumn>(*deep, 5, "alpha");
    Add<CPluginColumn>(*news, 6, "Mail");
    Add<CMemoryFolder>(root, 7, "Saved"); // not a feed: left out
    Add<CRssColumn>(root, 8, "Alpha");

    EXPECT_EQ(Shape(CFilterFeedTree::Build(root, false).Roots()),
              "zeta,News[beta,Deep[alpha],Mail],Alpha");
    CFilterFeedTree tree = CFilterFeedTree::Build(root, true);
    EXPECT_EQ(Shape(tree.Roots()), "News[Deep[alpha],beta,Mail],Alpha,zeta");

    tree.CheckIds({8, 5, 99});
    EXPECT_EQ(tree.CheckedColumnIds(), (std::vector<std::int32_t>{5, 8}));

    // Checking "News" checks the columns of its subgroup too; groups never enter the list.
    CFilterFeedTree::SetChecked(tree.Roots()[0], true);
    EXPECT_EQ(tree.CheckedColumnIds(), (std::vector<std::int32_t>{5, 3, 6, 8}));
    CFilterFeedTree::SetChecked(tree.Roots()[0], false);
    EXPECT_EQ(tree.CheckedColumnIds(), (std::vector<std::int32_t>{8}));
}
