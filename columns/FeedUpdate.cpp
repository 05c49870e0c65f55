/*
 * Steps that the feed columns' update path takes between parsing a channel and finishing the
 * update: filtering item HTML against the channel link, merging the fresh items into the column,
 * reading and writing the channel record, and raising notices. FoldChannelItems empties the fresh
 * channel's item list, so anything that needs those items must run before it.
 */
#include "columns/FeedUpdate.h"

#include "columns/Column.h"
#include "columns/Settings.h"
#include "columns/UpdateHooks.h"
#include "foundation/Archive.h"
#include "foundation/EventRegistry.h"
#include "foundation/HtmlFilter.h"

#include <algorithm>

CArchiveRule ArchiveRuleOf(const CFeedColumn& column) {
    CArchiveRule rule;
    rule.enabled = column.GetArchiveEnabled();
    // Any stored type other than Records, including an unknown value, is treated as Days.
    rule.type = column.GetArchiveType() == CArchiveRule::Records ? CArchiveRule::Records
                                                                 : CArchiveRule::Days;
    rule.depth = column.GetArchiveDepth();
    return rule;
}

void ResolveChannelAddresses(CFeedChannel& channel) {
    // Every item's HTML goes through the filter; only the resolving needs the link.
    const std::string base = channel.GetLink();
    for (CItemRef& item : channel.Items()) {
        // Null references and items with empty content are skipped, so FilterHtml never sees them.
        if (!item || item->GetContent().empty())
            continue;
        item->SetDescription(HTML::FilterHtml(item->GetContent(), base));
    }
}

void FoldChannelItems(CFeedColumn& column, CFeedChannel& fresh) {
    const std::vector<CItemRef>& items = fresh.GetItems();
    const CArchiveRule rule = ArchiveRuleOf(column);
    const UnixTime32 now = CurrentTime32();
    // Under the items lock from reading the old marks to the swap: a mark the user makes
    // meanwhile waits and then follows the item to its place in the new list.
    column.RebuildItems(
        [&](const std::vector<CItemRef>& old) { return MergeItemLists(old, items, rule, now); });
    // The list is cleared only after RebuildItems returns, because the merge reads the channel's
    // items through `items`.
    fresh.Items().clear();
    column.Recount();
    // The merge time is stamped only when the recount finds new items.
    if (column.GetNewCount() > 0)
        column.StampMergeTime();
}

void AnnounceItemList(CFeedColumn& column) {
    CEventRegistry::Instance().Dispatch(&column, CEventRegistry::ItemListRebuilt);
}

void SerializeChannelRecord(CArchive& ar, CFeedChannel& header, CFeedColumn& column) {
    std::string title = header.GetTitle();
    std::string link = header.GetLink();
    std::string description = header.GetDescription();
    std::string imageUrl = header.GetImageUrl();
    std::string imageTitle = header.GetImageTitle();
    // The same five strings go in the same order in both directions. When storing they carry the
    // header's values, and when loading they receive them.
    ar.String(title);
    ar.String(link);
    ar.String(description);
    ar.String(imageUrl);
    ar.String(imageTitle);
    column.SerializeItems(ar);
    // Storing leaves the header unchanged, and only loading writes the strings back.
    if (ar.IsStoring())
        return;
    header.SetTitle(title);
    header.SetLink(link);
    header.SetDescription(description);
    header.SetImageUrl(imageUrl);
    header.SetImageTitle(imageTitle);
    if (GetArchiveVersion() < 200) {
        std::vector<CItemRef> items = column.GetItems();
        // A stable sort keeps the stored order among items with equal dates.
        std::stable_sort(items.begin(), items.end(), [](const CItemRef& a, const CItemRef& b) {
            return a->GetPublished() > b->GetPublished();
        });
        column.SetItems(std::move(items));
    }
}

void RunCompletionNotices(CFeedColumn& column, bool pluginColumn) {
    const CUpdateHooks hooks = GetUpdateHooks();
    if (hooks.runNewItemActions)
        hooks.runNewItemActions(column);
    // The new-item actions run whatever the popup switch says. The popup and the sound need both
    // the switch and at least one new item.
    if (!column.GetPopup() || column.GetNewCount() <= 0)
        return;
    if (!g_Settings.silencePopups && hooks.addPopupEntry) {
        const std::vector<CItemRef> items = column.GetItems();
        CPopupItems popup = pluginColumn ? SelectPluginPopupItems(items) : SelectPopupItems(items);
        hooks.addPopupEntry(column, popup.items, popup.more);
    }
    if (!g_Settings.silenceSound && column.GetSound() && hooks.playSound)
        hooks.playSound();
}
