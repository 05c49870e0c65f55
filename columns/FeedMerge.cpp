#include "columns/FeedMerge.h"

#include <algorithm>
#include <unordered_map>

bool SameTitleAndLink(const CFeedItem& a, const CFeedItem& b) {
    return a.GetTitle() == b.GetTitle() && a.GetLink() == b.GetLink();
}

namespace {

void TakeState(CFeedItem& fresh, const CFeedItem& old) {
    fresh.SetUnread(old.IsUnread());
    // The flag is the user's mark like read and keep; dropping it lost it at every update.
    fresh.SetFlagged(old.IsFlagged());
    fresh.SetReceived(old.GetReceived());
    fresh.SetKeep(old.IsKeep());
    fresh.SetDeleted(old.IsDeleted());
    fresh.SetNew(false);
}

// An old item that lives on as a clone (kept by the user or by the archive rule).
CItemRef CarryOver(const CItemRef& old) {
    CItemRef copy = old->Clone();
    // The flag is the user's mark like read and keep; a bare clone starts without it.
    copy->SetFlagged(old->IsFlagged());
    old->SetMergedInto(copy);
    return copy;
}

// Title and link, told apart even when one holds the other's bytes.
std::string MergeKey(const CFeedItem& item) {
    const std::string title = item.GetTitle();
    const std::string link = item.GetLink();
    return std::to_string(title.size()) + ':' + title + link;
}

} // namespace

std::vector<CItemRef> MergeItemLists(const std::vector<CItemRef>& oldItems,
                                     const std::vector<CItemRef>& freshItems,
                                     const CArchiveRule& rule, UnixTime32 now) {
    std::vector<CItemRef> remaining;
    remaining.reserve(oldItems.size());
    for (const CItemRef& old : oldItems) {
        if (!old)
            continue;
        old->SetNew(false);
        remaining.push_back(old);
    }

    // The old items by key: each key's first untaken item, chained to its next one in list
    // order. A linear search per fresh item (with an erase from the middle) made a large
    // hostile feed take hours under the job lock, and a cancel waits for that lock.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::unordered_map<std::string, std::size_t> firstOfKey;
    firstOfKey.reserve(remaining.size());
    std::vector<std::size_t> nextOfKey(remaining.size(), kNone);
    for (std::size_t i = remaining.size(); i-- > 0;) {
        auto slot = firstOfKey.emplace(MergeKey(*remaining[i]), kNone).first;
        nextOfKey[i] = slot->second;
        slot->second = i;
    }
    std::vector<bool> taken(remaining.size(), false);

    std::vector<CItemRef> merged;
    merged.reserve(freshItems.size() + remaining.size());
    for (const CItemRef& fresh : freshItems) {
        if (!fresh)
            continue;
        auto partner = firstOfKey.find(MergeKey(*fresh));
        if (partner != firstOfKey.end() && partner->second != kNone) {
            const std::size_t index = partner->second;
            partner->second = nextOfKey[index];
            TakeState(*fresh, *remaining[index]);
            remaining[index]->SetMergedInto(fresh);
            taken[index] = true;
        }
        merged.push_back(fresh);
    }

    std::vector<CItemRef> rest;
    rest.reserve(remaining.size());
    for (std::size_t i = 0; i < remaining.size(); ++i) {
        if (taken[i])
            continue;
        const CItemRef& old = remaining[i];
        if (old->IsKeep())
            merged.push_back(CarryOver(old));
        else
            rest.push_back(old);
    }

    if (!rule.enabled)
        return merged;
    if (rule.type == CArchiveRule::Records) {
        const std::size_t depth = rule.depth > 0 ? static_cast<std::size_t>(rule.depth) : 0;
        if (merged.size() < depth) {
            const std::size_t take = std::min(depth - merged.size(), rest.size());
            for (std::size_t i = 0; i < take; ++i)
                merged.push_back(CarryOver(rest[i]));
        }
    } else {
        // 64-bit, so a large depth reaches back to the start of time instead of wrapping.
        const std::int64_t depth = rule.depth > 0 ? rule.depth : 0;
        const std::int64_t oldest = static_cast<std::int64_t>(now) - depth * 86400;
        for (const CItemRef& old : rest) {
            if (old->GetReceived() >= oldest)
                merged.push_back(CarryOver(old));
        }
    }
    return merged;
}

CPatternTraits TraitsOfItems(const std::vector<CItemRef>& items) {
    CPatternTraits traits;
    for (const CItemRef& item : items) {
        traits.titles = traits.titles || !item->GetTitle().empty();
        traits.links = traits.links || !item->GetLink().empty();
        traits.content = traits.content || !item->GetContent().empty();
        traits.comments = traits.comments || !item->GetComments().empty();
    }
    return traits;
}

std::string BuildDefaultPattern(const CPatternTraits& t) {
    std::string pattern = "<div style=\"border: 1px solid silver;padding: 6px; margin: 6px; "
                          "background-color: #F6F6F6; \">";
    if (t.titles) {
        if (t.links)
            pattern += t.content ? "<a href={item.link}><b>{item.title}</b></a>"
                                 : "<a href={item.link}>{item.title}</a>";
        else
            pattern += t.content ? "<b>{item.title}</b>" : "{item.title}";
    }
    if (t.content) {
        pattern += t.titles ? "<div align=justify><font color=black>{item.description}</font></div>"
                            : "<div align=justify>{item.description}</div>";
    }
    if (t.comments)
        pattern += t.content ? "{item.comment}" : "<br>{item.comment}";
    pattern += "<div style=\"font-size: xx-small; text-align: right;\">{item.date}</div>";
    pattern += "</div>";
    return pattern;
}

CPopupItems SelectPopupItems(const std::vector<CItemRef>& items) {
    CPopupItems popup;
    for (const CItemRef& item : items) {
        if (!item->IsNew())
            continue;
        if (popup.items.size() == kPopupItems) {
            popup.more = true;
            break;
        }
        popup.items.push_back(item);
    }
    return popup;
}

CPopupItems SelectPluginPopupItems(const std::vector<CItemRef>& items) {
    CPopupItems popup;
    for (std::size_t i = 0; i < items.size() && i < kPopupItems; ++i) {
        if (items[i]->IsNew())
            popup.items.push_back(items[i]);
    }
    return popup;
}
