// The item-list merge: state carried over by title and link, kept items, the archive rule by
// records and by days, and the popup and default-pattern choices made from a list.
#include "columns/FeedMerge.h"
#include "foundation/Archive.h"
#include "foundation/MemoryArchiveStream.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Fixed clock passed to MergeItemLists as the current time, so every age in these tests is an
// exact offset from it rather than from the wall clock.
const UnixTime32 kNow = 1700000000;
// Seconds in a day; the Days archive cases build their ages and depths as multiples of this.
const UnixTime32 kDay = 86400;

// Builds an item as a fresh download would give it: the given title and link, stamped as received
// at kNow. Because the default link is shared, items made with only a title differ from each other
// by title alone.
CItemRef Item(const std::string& title, const std::string& link = "http://a/") {
    CItemRef item = MakeItem();
    item->SetTitle(title);
    item->SetLink(link);
    item->SetReceived(kNow);
    return item;
}

// Builds an item of the previous list with the state a merge may carry over or drop: its received
// time and its unread, keep and deleted flags. It is always marked new so that a test can see the
// merge clear that flag on old items.
CItemRef OldItem(const std::string& title, UnixTime32 received, bool unread = false,
                 bool keep = false, bool deleted = false) {
    CItemRef item = Item(title);
    item->SetReceived(received);
    item->SetUnread(unread);
    item->SetNew(true);
    item->SetKeep(keep);
    item->SetDeleted(deleted);
    return item;
}

// Joins titles with commas, so items a, b and d give "a,b,d"; one string comparison then checks
// both which items survived the merge and their order.
std::string Titles(const std::vector<CItemRef>& items) {
    std::string out;
    for (const CItemRef& item : items)
        out += (out.empty() ? "" : ",") + item->GetTitle();
    return out;
}

// All items made here share the default link, so a fresh list differs from an old one only by
// titles.
std::vector<CItemRef> Fresh(std::initializer_list<const char*> titles) {
    std::vector<CItemRef> items;
    for (const char* title : titles)
        items.push_back(Item(title));
    return items;
}

} // namespace

// Old a matches fresh a, so the merged a keeps the old read state, received time and flag but
// takes the fresh description. Fresh b has another link, so it matches nothing and stays unread,
// new and stamped kNow. Old c passes on its deleted flag and is not new, and d has no old
// counterpart.
TEST(FeedMerge, StateCarriesOverByTitleAndLink) {
    std::vector<CItemRef> old = {OldItem("a", kNow - 100, false), OldItem("b", kNow - 50, true),
                                 OldItem("c", kNow - 10, false, false, true)};
    old[0]->SetFlagged(true);
    std::vector<CItemRef> fresh = Fresh({"a", "b", "c", "d"});
    fresh[1]->SetLink("http://changed/"); // same title, other link: a different item
    fresh[0]->SetDescription("edited");   // content changes do not make an item new
    // With a default rule the unmatched old b is not appended, so the result holds only the four
    // fresh items.
    std::vector<CItemRef> merged = MergeItemLists(old, fresh, CArchiveRule(), kNow);
    ASSERT_EQ(Titles(merged), "a,b,c,d");
    EXPECT_FALSE(merged[0]->IsUnread());
    EXPECT_FALSE(merged[0]->IsNew());
    EXPECT_EQ(merged[0]->GetReceived(), kNow - 100);
    EXPECT_EQ(merged[0]->GetContent(), "edited");
    EXPECT_TRUE(merged[0]->IsFlagged());
    EXPECT_FALSE(merged[3]->IsFlagged());
    EXPECT_TRUE(merged[1]->IsUnread());
    EXPECT_TRUE(merged[1]->IsNew());
    EXPECT_EQ(merged[1]->GetReceived(), kNow);
    EXPECT_TRUE(merged[2]->IsDeleted());
    EXPECT_FALSE(merged[2]->IsNew());
    EXPECT_TRUE(merged[3]->IsNew());
    EXPECT_TRUE(merged[3]->IsUnread());
    // The new flag is also cleared on every item of the old list that was passed in, not only on
    // those that were matched.
    for (const CItemRef& item : old)
        EXPECT_FALSE(item->IsNew()) << item->GetTitle();
}

// Matching uses up an old item: the first fresh x takes its state, and the second finds no old x
// left, so it stays unread and new.
TEST(FeedMerge, OnlyTheFirstOfEqualNewItemsTakesTheOldState) {
    std::vector<CItemRef> old = {OldItem("x", kNow - 100, false)};
    std::vector<CItemRef> merged = MergeItemLists(old, Fresh({"x", "x"}), CArchiveRule(), kNow);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_FALSE(merged[0]->IsUnread());
    EXPECT_TRUE(merged[1]->IsUnread());
    EXPECT_TRUE(merged[1]->IsNew());
}

TEST(FeedMerge, EqualOldItemsPairInListOrderAndKeysDoNotRunTogether) {
    // Two old "x" items pair with two fresh ones, first with first; the third fresh "x" is new.
    // A title/link split that joins to the same bytes is a different item.
    std::vector<CItemRef> old = {OldItem("x", kNow - 300, false), OldItem("y", kNow - 200, true),
                                 OldItem("x", kNow - 100, true)};
    std::vector<CItemRef> fresh = Fresh({"x", "x", "x"});
    fresh.push_back(Item("yhttp:", "//a/"));
    CArchiveRule rule;
    rule.enabled = true;
    rule.depth = 10;
    std::vector<CItemRef> merged = MergeItemLists(old, fresh, rule, kNow);
    // The fresh items come first in feed order, then the unmatched old y; old x items that were
    // matched are not appended a second time.
    ASSERT_EQ(Titles(merged), "x,x,x,yhttp:,y");
    EXPECT_EQ(merged[0]->GetReceived(), kNow - 300);
    EXPECT_FALSE(merged[0]->IsUnread());
    // The second fresh x pairs with the second old x (received kNow - 100, unread), so pairing
    // follows list order and not the closeness of times.
    EXPECT_EQ(merged[1]->GetReceived(), kNow - 100);
    EXPECT_TRUE(merged[1]->IsUnread());
    EXPECT_FALSE(merged[1]->IsNew());
    EXPECT_TRUE(merged[2]->IsNew());
    EXPECT_TRUE(merged[3]->IsNew());
    EXPECT_EQ(merged[4]->GetReceived(), kNow - 200);
}

TEST(FeedMerge, AHugeFeedAgainstAHugeListMergesInOnePass) {
    // The size a 32 MiB hostile reply reaches. Matching by a search per item made this run for
    // hours on the worker, holding the lock a cancel waits for.
    constexpr int kCount = 150000;
    std::vector<CItemRef> old;
    std::vector<CItemRef> fresh;
    old.reserve(kCount);
    fresh.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        // Even indices are unread in the old list, so after matching merged[0] must come out
        // unread and merged[1] read, and every title is matched, leaving exactly kCount items.
        old.push_back(OldItem("t" + std::to_string(i), kNow - 10, i % 2 == 0));
        fresh.push_back(Item("t" + std::to_string(i)));
    }
    std::vector<CItemRef> merged = MergeItemLists(old, fresh, CArchiveRule(), kNow);
    ASSERT_EQ(merged.size(), static_cast<std::size_t>(kCount));
    EXPECT_TRUE(merged[0]->IsUnread());
    EXPECT_FALSE(merged[1]->IsUnread());
    EXPECT_FALSE(merged[kCount - 1]->IsNew());
}

TEST(FeedMerge, OldItemsAreFoundHoweverTheirTitleAndLinkCameAbout) {
    // Each way an item gets or changes its title and link, then a merge against a fresh item
    // with the texts it ends with (which takes its state) and one with the texts it had before
    // (which is new).
    // An item record in one chunk, as a column keeps it; `whole` false: the title alone, a
    // record that ends early.
    const auto record = [](const std::string& title, const std::string& link, bool whole) {
        // Writes into memory, inside a chunk, the same layout that load reads back.
        CMemoryArchiveStream stream;
        CArchive ar(stream, CArchive::Storing);
        ar.BeginChunk();
        if (whole)
            Item(title, link)->Serialize(ar);
        else
            ar.WriteString(title);
        ar.EndChunk();
        return stream.Bytes();
    };
    // Reads one chunk into an existing item, overwriting its texts. With the short record only the
    // title is replaced, so the link the item already had stays, as the final case relies on.
    const auto load = [](CFeedItem& item, const std::string& bytes) {
        CMemoryArchiveStream stream(bytes);
        CArchive ar(stream, CArchive::Loading);
        ar.BeginChunk();
        item.Serialize(ar);
        ar.EndChunk();
    };
    struct Case {
        const char* name;
        std::function<CItemRef()> make; // ends with title "t", link "http://t/"
        const char* formerTitle;
        const char* formerLink;
    } cases[] = {
        {"title, then link", [] { return Item("t", "http://t/"); }, "", ""},
        {"link, then title",
         [] {
             CItemRef item = MakeItem();
             item->SetLink("http://t/");
             item->SetTitle("t");
             return item;
         },
         "", "http://t/"},
        {"title rewritten (decoded entities)",
         [] {
             CItemRef item = Item("t&amp;", "http://t/");
             item->SetTitle("t");
             return item;
         },
         "t&amp;", "http://t/"},
        {"link rewritten (resolved)",
         [] {
             CItemRef item = Item("t", "/t/");
             item->SetLink("http://t/");
             return item;
         },
         "t", "/t/"},
        {"read from a record over other texts",
         [&] {
             CItemRef item = Item("stale", "http://stale/");
             load(*item, record("t", "http://t/", true));
             return item;
         },
         "stale", "http://stale/"},
        {"read from a record that ends after the title",
         [&] {
             CItemRef item = Item("stale", "http://t/");
             load(*item, record("t", "", false));
             return item;
         },
         "stale", "http://t/"},
        {"cloned", [] { return Item("t", "http://t/")->Clone(); }, "", ""},
        {"copied over other texts",
         [] {
             CItemRef item = Item("stale", "http://stale/");
             item->CopyFrom(*Item("t", "http://t/"));
             return item;
         },
         "stale", "http://stale/"},
    };
    // The archive version is global state: it is set to 212 for the records written and read in
    // the cases, then put back after the loop so later tests see the earlier value.
    const int version = GetArchiveVersion();
    SetArchiveVersion(212);
    for (const Case& c : cases) {
        CItemRef old = c.make();
        ASSERT_EQ(old->GetTitle() + " " + old->GetLink(), "t http://t/") << c.name;
        old->SetUnread(false);
        old->SetReceived(kNow - 100);
        // The first fresh item carries the texts the old item had before its last change. It must
        // not match, so it stays new, while the second, with the final texts, takes the old read
        // state and received time.
        std::vector<CItemRef> fresh = {Item(c.formerTitle, c.formerLink), Item("t", "http://t/")};
        std::vector<CItemRef> merged = MergeItemLists({old}, fresh, CArchiveRule(), kNow);
        ASSERT_EQ(merged.size(), 2u) << c.name;
        EXPECT_TRUE(merged[0]->IsNew()) << c.name;
        EXPECT_FALSE(merged[1]->IsUnread()) << c.name;
        EXPECT_EQ(merged[1]->GetReceived(), kNow - 100) << c.name;
    }
    SetArchiveVersion(version);
}

// Kept items are appended after the fresh ones whether the rule is off or on. With Days at depth 1
// the unkept item, 900 days old, is dropped in both runs.
TEST(FeedMerge, KeptItemsStayAfterTheFeedWhateverTheRule) {
    for (bool enabled : {false, true}) {
        std::vector<CItemRef> old = {OldItem("gone", kNow - 900 * kDay, false, true),
                                     OldItem("dropped", kNow - 900 * kDay)};
        CArchiveRule rule;
        rule.enabled = enabled;
        rule.type = CArchiveRule::Days;
        rule.depth = 1;
        std::vector<CItemRef> merged = MergeItemLists(old, Fresh({"n"}), rule, kNow);
        ASSERT_EQ(Titles(merged), "n,gone");
        EXPECT_TRUE(merged[1]->IsKeep());
        // Compares the references themselves: the merged list holds a clone of the kept item, not
        // the old object.
        EXPECT_NE(merged[1], old[0]) << "kept items are cloned";
    }
}

TEST(FeedMerge, ArchiveRuleTable) {
    struct Case {
        const char* name;
        bool enabled;
        std::uint8_t type;
        std::int32_t depth;
        int freshCount;
        const char* expectedOld; // old items appended after the fresh ones
    } cases[] = {
        {"off keeps nothing", false, CArchiveRule::Records, 20, 2, ""},
        {"records fill up to the depth", true, CArchiveRule::Records, 5, 2, "o0,o1,o2"},
        {"records never cut the feed", true, CArchiveRule::Records, 1, 2, ""},
        {"records beyond the old list", true, CArchiveRule::Records, 100, 2, "o0,o1,o2,o3,o4,o5"},
        {"negative depth", true, CArchiveRule::Records, -3, 2, ""},
        {"days keep the recent", true, CArchiveRule::Days, 2, 2, "o0,o1,o2"},
        {"days zero keeps this second only", true, CArchiveRule::Days, 0, 2, "o0"},
        {"huge days do not wrap", true, CArchiveRule::Days, 2000000000, 2, "o0,o1,o2,o3,o4,o5"},
    };
    // o0 this second, o1 one day ago, o2 exactly two days ago, o3 two days and a second,
    // o4 ten days, o5 a thousand days.
    const UnixTime32 ages[] = {0, kDay, 2 * kDay, 2 * kDay + 1, 10 * kDay, 1000 * kDay};
    // Each case runs the same six old items against fresh items that match none of them, so only
    // the rule decides which old items are appended.
    for (const Case& c : cases) {
        std::vector<CItemRef> old;
        for (int i = 0; i < 6; ++i)
            old.push_back(OldItem("o" + std::to_string(i), kNow - ages[i]));
        std::vector<CItemRef> fresh;
        for (int i = 0; i < c.freshCount; ++i)
            fresh.push_back(Item("f" + std::to_string(i)));
        CArchiveRule rule;
        rule.enabled = c.enabled;
        rule.type = c.type;
        rule.depth = c.depth;
        // Records at depth 5 with 2 fresh leaves 3 slots, giving o0 to o2; at depth 1 no slot is
        // left and the 2 fresh are still all kept. Days at depth 2 keeps o2, aged exactly 2 *
        // kDay, and drops o3, one second older. A depth of 2000000000 days times kDay is far past
        // 32 bits, yet every old item is kept.
        std::vector<CItemRef> merged = MergeItemLists(old, fresh, rule, kNow);
        // Fresh items always lead the result in feed order; the expected old items are appended
        // after them.
        std::string expected = "f0,f1";
        if (*c.expectedOld)
            expected += std::string(",") + c.expectedOld;
        EXPECT_EQ(Titles(merged), expected) << c.name;
    }
}

TEST(FeedMerge, RecordsDepthTwentyFeedFifteenOldTen) {
    std::vector<CItemRef> old;
    for (int i = 0; i < 10; ++i)
        old.push_back(OldItem("old" + std::to_string(i), kNow - i));
    std::vector<CItemRef> fresh;
    for (int i = 0; i < 15; ++i)
        fresh.push_back(Item("new" + std::to_string(i)));
    CArchiveRule rule;
    rule.enabled = true;
    rule.type = CArchiveRule::Records;
    rule.depth = 20;
    // Depth 20 with 15 fresh items leaves 5 slots, filled by the first five old items in list
    // order: old0 at position 15 through old4 at 19, while old5 to old9 are dropped.
    std::vector<CItemRef> merged = MergeItemLists(old, fresh, rule, kNow);
    ASSERT_EQ(merged.size(), 20u);
    EXPECT_EQ(merged[15]->GetTitle(), "old0");
    EXPECT_EQ(merged[19]->GetTitle(), "old4");
}

TEST(FeedMerge, PopupItems) {
    std::vector<CItemRef> items;
    for (int i = 1; i <= 11; ++i) {
        CItemRef item = Item("i" + std::to_string(i));
        item->SetNew(i >= 4); // items 4 to 11 are new
        items.push_back(item);
    }
    // Eight items are new. The popup takes the first five in list order and sets more because new
    // items remain; the plugin popup takes the first two and leaves more false even though new
    // items remain.
    CPopupItems rss = SelectPopupItems(items);
    EXPECT_EQ(Titles(rss.items), "i4,i5,i6,i7,i8");
    EXPECT_TRUE(rss.more);
    CPopupItems plugin = SelectPluginPopupItems(items);
    EXPECT_EQ(Titles(plugin.items), "i4,i5");
    EXPECT_FALSE(plugin.more);
    // Cutting to eight keeps i1 to i8, of which i4 to i8 are new: exactly five, which fill the
    // popup with none left over.
    items.resize(8); // five new: no "more"
    EXPECT_FALSE(SelectPopupItems(items).more);
}

// Every default pattern is the same box and date footer; the traits decide what goes between them.
TEST(FeedMerge, DefaultPattern) {
    const std::string box = "<div style=\"border: 1px solid silver;padding: 6px; margin: 6px; "
                            "background-color: #F6F6F6; \">";
    const std::string date =
        "<div style=\"font-size: xx-small; text-align: right;\">{item.date}</div></div>";
    CPatternTraits plain;
    plain.titles = plain.links = true;
    // With titles and links the title is a plain link. Adding content and comments makes the title
    // bold and adds the description in a justified block, then the comment placeholder.
    EXPECT_EQ(BuildDefaultPattern(plain), box + "<a href={item.link}>{item.title}</a>" + date);
    CPatternTraits full = plain;
    full.content = full.comments = true;
    EXPECT_EQ(BuildDefaultPattern(full),
              box + "<a href={item.link}><b>{item.title}</b></a>" +
                  "<div align=justify><font color=black>{item.description}</font></div>" +
                  "{item.comment}" + date);
    CPatternTraits bare;
    bare.content = bare.comments = false;
    bare.comments = true;
    // With comments set and titles and links as a default CPatternTraits leaves them, the body is
    // a line break followed by the comment placeholder.
    EXPECT_EQ(BuildDefaultPattern(bare), box + "<br>{item.comment}" + date);
    std::vector<CItemRef> items = Fresh({"t"});
    items[0]->SetLink("");
    // Traits are derived from the items themselves: a titled item with an empty link gives titles
    // set and links unset.
    CPatternTraits traits = TraitsOfItems(items);
    EXPECT_TRUE(traits.titles);
    EXPECT_FALSE(traits.links);
}
