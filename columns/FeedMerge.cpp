#include "columns/FeedMerge.h"

#include <algorithm>
#include <cstdint>
#include <string>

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

using Index = std::uint32_t;
constexpr Index kNone = static_cast<Index>(-1);

using KeyHash = std::uint32_t;

void PrefetchAddress(const void* address) {
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

// How many items ahead the look-ups ask for their slot. A column of a hundred thousand items
// has a table far larger than the processor's caches, and a slot fetched only when it is
// probed made the per-item cost grow with the list.
constexpr std::size_t kPrefetchAhead = 8;

// The old items by title and link: for each key the first item not yet taken, chained to the
// next one of that key in list order. Open addressing in one array, by the hash each item
// keeps of its title and link: building a key text per item and a map node per key cost more
// than the look-ups did, and so did hashing the texts of every old item at each merge.
class CKeyIndex {
public:
    // `items` are the old items, addressed through `order` (the indices of the live ones);
    // `hashes` are their key hashes in that order.
    CKeyIndex(const std::vector<CItemRef>& items, const std::vector<Index>& order,
              const std::vector<KeyHash>& hashes)
        : m_items(items), m_next(items.size(), kNone) {
        std::size_t size = 16;
        while (size < order.size() * 2)
            size *= 2;
        m_slots.assign(size, Slot());
        m_mask = size - 1;
        for (std::size_t i = order.size(); i-- > 0;) {
            if (i >= kPrefetchAhead)
                Prefetch(hashes[i - kPrefetchAhead]);
            const Index item = order[i];
            Slot& slot = Find(*items[item], hashes[i]);
            if (slot.key == kNone) {
                slot.hash = hashes[i];
                slot.key = item;
            }
            m_next[item] = slot.first;
            slot.first = item;
        }
    }

    // The key hashes of `count` items (0 for a missing one), each item handed to `visit`
    // first, so that the items are read in one pass. The items are asked for ahead: they lie
    // all over the heap.
    template <class ItemAt, class Visit>
    static std::vector<KeyHash> HashAll(std::size_t count, ItemAt itemAt, Visit visit) {
        std::vector<KeyHash> hashes(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (i + kPrefetchAhead < count)
                PrefetchAddress(itemAt(i + kPrefetchAhead));
            CFeedItem* item = itemAt(i);
            if (item)
                visit(*item);
            hashes[i] = item ? item->GetKeyHash() : 0;
        }
        return hashes;
    }

    void Prefetch(KeyHash hash) const { PrefetchAddress(&m_slots[hash & m_mask]); }

    // The first untaken old item with the fresh item's key, now taken; kNone when none is left.
    Index Take(const CFeedItem& fresh, KeyHash hash) {
        Slot& slot = Find(fresh, hash);
        const Index index = slot.first;
        if (index != kNone)
            slot.first = m_next[index];
        return index;
    }

private:
    struct Slot {
        KeyHash hash = 0;
        Index key = kNone;   // an item that has the key (kNone: the slot is free)
        Index first = kNone; // the first untaken item of the key
    };

    // The key's slot, or the free slot where it would go.
    Slot& Find(const CFeedItem& item, KeyHash hash) {
        for (std::size_t at = hash & m_mask;; at = (at + 1) & m_mask) {
            Slot& slot = m_slots[at];
            if (slot.key == kNone ||
                (slot.hash == hash && SameTitleAndLink(*m_items[slot.key], item)))
                return slot;
        }
    }

    const std::vector<CItemRef>& m_items;
    std::vector<Index> m_next;
    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
};

} // namespace

std::vector<CItemRef> MergeItemLists(const std::vector<CItemRef>& oldItems,
                                     const std::vector<CItemRef>& freshItems,
                                     const CArchiveRule& rule, UnixTime32 now) {
    // The old items are addressed by index rather than copied into a list of their own: a
    // counted copy of each touched every item's count twice for nothing.
    std::vector<Index> remaining;
    remaining.reserve(oldItems.size());
    for (std::size_t i = 0; i < oldItems.size(); ++i) {
        if (oldItems[i])
            remaining.push_back(static_cast<Index>(i));
    }
    const std::vector<KeyHash> oldHashes = CKeyIndex::HashAll(
        remaining.size(), [&](std::size_t i) { return oldItems[remaining[i]].Get(); },
        [](CFeedItem& old) { old.SetNew(false); });

    // A linear search per fresh item (with an erase from the middle) made a large hostile
    // feed take hours under the job lock, and a cancel waits for that lock.
    CKeyIndex index(oldItems, remaining, oldHashes);
    std::vector<bool> taken(oldItems.size(), false);

    const std::vector<KeyHash> freshHashes = CKeyIndex::HashAll(
        freshItems.size(), [&](std::size_t i) { return freshItems[i].Get(); }, [](CFeedItem&) {});
    std::vector<CItemRef> merged;
    merged.reserve(freshItems.size() + remaining.size());
    for (std::size_t i = 0; i < freshItems.size(); ++i) {
        if (i + kPrefetchAhead < freshItems.size()) {
            index.Prefetch(freshHashes[i + kPrefetchAhead]);
            // Taking a reference writes the item's count, which lies beside the item.
            PrefetchAddress(freshItems[i + kPrefetchAhead].Get());
        }
        const CItemRef& fresh = freshItems[i];
        if (!fresh)
            continue;
        const Index partner = index.Take(*fresh, freshHashes[i]);
        if (partner != kNone) {
            TakeState(*fresh, *oldItems[partner]);
            oldItems[partner]->SetMergedInto(fresh);
            taken[partner] = true;
        }
        merged.push_back(fresh);
    }

    std::vector<Index> rest;
    rest.reserve(remaining.size());
    for (std::size_t at = 0; at < remaining.size(); ++at) {
        if (at + kPrefetchAhead < remaining.size())
            PrefetchAddress(oldItems[remaining[at + kPrefetchAhead]].Get());
        const Index i = remaining[at];
        if (taken[i])
            continue;
        const CItemRef& old = oldItems[i];
        if (old->IsKeep())
            merged.push_back(CarryOver(old));
        else
            rest.push_back(i);
    }

    if (!rule.enabled)
        return merged;
    if (rule.type == CArchiveRule::Records) {
        const std::size_t depth = rule.depth > 0 ? static_cast<std::size_t>(rule.depth) : 0;
        if (merged.size() < depth) {
            const std::size_t take = std::min(depth - merged.size(), rest.size());
            for (std::size_t i = 0; i < take; ++i)
                merged.push_back(CarryOver(oldItems[rest[i]]));
        }
    } else {
        // 64-bit, so a large depth reaches back to the start of time instead of wrapping.
        const std::int64_t depth = rule.depth > 0 ? rule.depth : 0;
        const std::int64_t oldest = static_cast<std::int64_t>(now) - depth * 86400;
        for (const Index i : rest) {
            if (oldItems[i]->GetReceived() >= oldest)
                merged.push_back(CarryOver(oldItems[i]));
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
