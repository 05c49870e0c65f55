// The transient views of the item list: a search over the feeds and the latest unread items.
#include "columns/ColumnGroup.h"
#include "columns/FeedItem.h"
#include "columns/LatestItemsView.h"
#include "columns/PluginColumn.h"
#include "columns/PredicateView.h"
#include "columns/MemoryFolder.h"
#include "columns/RssColumn.h"
#include "tests/columns/WebRecords.h"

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

// What a mixed view shows, one text per entry: a feed item's title, a record's first value.
std::string Shown(const std::vector<CShownItem>& items) {
    std::string out;
    for (const CShownItem& item : items)
        out += (item.IsWeb() ? item.Web().record->Values()[0].text : item.Item()->GetTitle()) + ",";
    return out;
}

CMemoryFolder* Folder(CColumnGroup& group, std::vector<CItemRef> items) {
    auto* folder = new CMemoryFolder;
    for (const CItemRef& item : items)
        folder->AddItem(item);
    group.AddChild(folder);
    return folder;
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

TEST(PredicateView, WebColumnsAndMemoriesFoldersGiveTheirMatchesToo) {
    CColumnGroup root;
    CRssColumn* rss = Column<CRssColumn>(root, {Item("cat feed", 1)});
    CWebColumn* web = TestWeb::Column(root, 2,
                                      {{TestWeb::Record({"cat page"}), TestWeb::Record({"dog"})},
                                       {TestWeb::Record({"price", "a cat in the second value"})}});
    CMemoryFolder* folder = Folder(root, {Item("saved cat", 3), Item("saved dog", 4)});
    Column<CRssColumn>(root, {Item("dog only", 5)});
    CTextPredicate predicate;
    predicate.SetPattern("cat");
    CPredicateView view(predicate);
    view.Build({&root});
    EXPECT_EQ(Shown(view.GetShownItems()), "cat feed,cat page,price,saved cat,");
    EXPECT_EQ(view.GetSources(), (std::vector<CTreeEntry*>{rss, web, folder}));
    EXPECT_TRUE(view.OnHint(21, web));
    EXPECT_TRUE(view.OnHint(21, folder));
    // The web records come with their column.
    EXPECT_EQ(view.GetShownItems()[1].Web().column, web);
    EXPECT_EQ(Titles(view.GetItems()), "cat feed,saved cat,");

    // Unread only: a read record is passed over, and saved items are read.
    predicate.SetOptions(true, false, false);
    web->GetSearchTemplates()[0]->GetResults()[0]->SetUnread(false);
    CPredicateView unread(predicate);
    unread.Build({&root});
    EXPECT_EQ(Shown(unread.GetShownItems()), "cat feed,price,");
}

TEST(LatestItemsView, WebRecordsAndSavedItemsTakeTheirPlacesByTime) {
    CColumnGroup root;
    Column<CRssColumn>(root, {Item("rss10", 10), Item("rss40", 40)});
    TestWeb::Column(
        root, 2,
        {{TestWeb::Record({"web30"}, true, 30), TestWeb::Record({"webread"}, false, 99)},
         {TestWeb::Record({"web20"}, true, 20)}});
    CMemoryFolder* folder = Folder(root, {Item("saved50", 50)});
    // Saved items are read when saved; one marked unread again is among the latest.
    folder->GetItems()[0]->SetUnread(true);
    CLatestItemsView view(4);
    view.Build({&root});
    EXPECT_EQ(Shown(view.GetShownItems()), "saved50,rss40,web30,web20,");

    view.AddNewItems({CShownItem(CWebItem{TestWeb::Record({"web35"}, true, 35), nullptr})});
    EXPECT_EQ(Shown(view.GetShownItems()), "saved50,rss40,web35,web30,");
}
