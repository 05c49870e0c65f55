#include "columns/FeedMerge.h"

#include <algorithm>
#include <functional>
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

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

std::size_t KeyHash(const CFeedItem& item) {
    const std::hash<std::string> hash;
    const std::size_t title = hash(item.GetTitle());
    return title ^ (hash(item.GetLink()) + 0x9e3779b9u + (title << 6) + (title >> 2));
}

// The old items by title and link: for each key the first item not yet taken, chained to the
// next one of that key in list order. Open addressing in one array, hashed field by field:
// building a key text per item and a map node per key cost more than the look-ups did. The
// fields stay apart, so a title holding the start of another item's link does not match it.
class CKeyIndex {
public:
    explicit CKeyIndex(const std::vector<CItemRef>& items) : m_items(items), m_next(items.size()) {
        std::size_t size = 16;
        while (size < items.size() * 2)
            size *= 2;
        m_slots.assign(size, Slot());
        m_mask = size - 1;
        for (std::size_t i = items.size(); i-- > 0;) {
            const std::size_t hash = KeyHash(*items[i]);
            Slot& slot = Find(*items[i], hash);
            if (slot.key == kNone) {
                slot.hash = hash;
                slot.key = i;
            }
            m_next[i] = slot.first;
            slot.first = i;
        }
    }

    // The first untaken old item with the fresh item's key, now taken; kNone when none is left.
    std::size_t Take(const CFeedItem& fresh) {
        Slot& slot = Find(fresh, KeyHash(fresh));
        const std::size_t index = slot.first;
        if (index != kNone)
            slot.first = m_next[index];
        return index;
    }

private:
    struct Slot {
        std::size_t hash = 0;
        std::size_t key = kNone;   // an item that has the key (kNone: the slot is free)
        std::size_t first = kNone; // the first untaken item of the key
    };

    // The key's slot, or the free slot where it would go.
    Slot& Find(const CFeedItem& item, std::size_t hash) {
        for (std::size_t at = hash & m_mask;; at = (at + 1) & m_mask) {
            Slot& slot = m_slots[at];
            if (slot.key == kNone ||
                (slot.hash == hash && SameTitleAndLink(*m_items[slot.key], item)))
                return slot;
        }
    }

    const std::vector<CItemRef>& m_items;
    std::vector<std::size_t> m_next;
    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
};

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

    // A linear search per fresh item (with an erase from the middle) made a large hostile
    // feed take hours under the job lock, and a cancel waits for that lock.
    CKeyIndex index(remaining);
    std::vector<bool> taken(remaining.size(), false);

    std::vector<CItemRef> merged;
    merged.reserve(freshItems.size() + remaining.size());
    for (const CItemRef& fresh : freshItems) {
        if (!fresh)
            continue;
        const std::size_t partner = index.Take(*fresh);
        if (partner != kNone) {
            TakeState(*fresh, *remaining[partner]);
            remaining[partner]->SetMergedInto(fresh);
            taken[partner] = true;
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
