// The transient views of the item list: a search over the feeds and the latest unread items.
#include "columns/ColumnGroup.h"
#include "columns/FeedItem.h"
#include "columns/LatestItemsView.h"
#include "columns/PluginColumn.h"
#include "columns/PredicateView.h"
#include "columns/RssColumn.h"

#include <gtest/gtest.h>

namespace {

CItemRef Item(const std::string& title, UnixTime32 received, bool unread = true) {
    CItemRef item = MakeItem();
    item->SetTitle(title);
    item->SetReceived(received);
    item->SetUnread(unread);
    return item;
}

template <class T> T* Column(CColumnGroup& group, std::vector<CItemRef> items) {
    auto* column = new T;
    column->SetItems(std::move(items));
    group.AddChild(column);
    return column;
}

std::string Titles(const std::vector<CItemRef>& items) {
    std::string out;
    for (const CItemRef& item : items)
        out += item->GetTitle() + ",";
    return out;
}

} // namespace

TEST(PredicateView, CollectsMatchesOfEveryFeedAndAnswersItsHints) {
    CColumnGroup root;
    auto* inner = new CColumnGroup;
    root.AddChild(inner);
    CRssColumn* a = Column<CRssColumn>(root, {Item("cat one", 1), Item("dog", 2)});
    CPluginColumn* p = Column<CPluginColumn>(*inner, {Item("cat mail", 3)});
    CRssColumn* none = Column<CRssColumn>(root, {Item("dog again", 4)});
    CTextPredicate predicate;
    predicate.SetPattern("cat");
    CPredicateView view(predicate);
    view.Build({&root});
    EXPECT_EQ(Titles(view.GetItems()), "cat mail,cat one,");
    EXPECT_EQ(view.GetSources(), (std::vector<CTreeEntry*>{p, a}));
    for (int hint : {21, 26, 27})
        EXPECT_TRUE(view.OnHint(hint, a)) << hint;
    EXPECT_FALSE(view.OnHint(28, a));
    EXPECT_FALSE(view.OnHint(21, none));

    view.Build({none});
    EXPECT_TRUE(view.GetItems().empty());
    EXPECT_FALSE(view.OnHint(21, a));
}

TEST(LatestItemsView, KeepsTheNewestUnreadItemsUpToItsLimit) {
    CColumnGroup root;
    std::vector<CItemRef> first{Item("a10", 10), Item("read", 50, false), Item("b20", 20)};
    first.push_back(Item("gone", 60));
    first.back()->SetDeleted(true);
    Column<CRssColumn>(root, first);
    Column<CPluginColumn>(root, {Item("c20", 20), Item("d5", 5), Item("e30", 30)});

    CLatestItemsView view(3);
    view.Build({&root});
    // Equal times keep the order they were offered in.
    EXPECT_EQ(Titles(view.GetItems()), "e30,b20,c20,");

    // A list of N keeps N: the newcomer goes in, the oldest goes out.
    view.AddNewItems({Item("f25", 25)});
    EXPECT_EQ(Titles(view.GetItems()), "e30,f25,b20,");
    // Later items go in front of those with the same time.
    view.AddNewItems({Item("g20", 20)});
    EXPECT_EQ(Titles(view.GetItems()), "e30,f25,g20,");
    // Older than the last of a full list, read, or already held: passed over.
    const CItemRef held = view.GetItems()[0];
    view.AddNewItems({Item("old", 1), Item("readnew", 99, false), held});
    EXPECT_EQ(Titles(view.GetItems()), "e30,f25,g20,");
    view.AddNewItems({Item("h40", 40), Item("i40", 40)});
    EXPECT_EQ(Titles(view.GetItems()), "i40,h40,e30,");

    CLatestItemsView roomy(10);
    roomy.Build({&root});
    EXPECT_EQ(roomy.GetItems().size(), 5u);
    roomy.AddNewItems({Item("old", 1)});
    EXPECT_EQ(roomy.GetItems().size(), 6u);
    EXPECT_EQ(roomy.GetItems().back()->GetTitle(), "old");
}
