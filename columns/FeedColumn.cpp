#include "columns/FeedColumn.h"

#include "columns/OutputFields.h"

#include "columns/FeedItem.h"
#include "foundation/Archive.h"

#include <algorithm>

namespace {

std::mutex g_defaultsLock;
CFeedColumn::Defaults g_defaults;

} // namespace

void CFeedColumn::SetDefaults(const Defaults& defaults) {
    std::lock_guard<std::mutex> lock(g_defaultsLock);
    g_defaults = defaults;
}

CFeedColumn::Defaults CFeedColumn::GetDefaults() {
    std::lock_guard<std::mutex> lock(g_defaultsLock);
    return g_defaults;
}

CFeedColumn::CFeedColumn() {
    Defaults defaults = GetDefaults();
    m_archiveEnabled = defaults.archiveEnabled;
    m_archiveType = defaults.archiveType;
    m_archiveDepth = defaults.archiveDepth;
    SetUpdateOnStart(false);
    SetPeriod(defaults.period);
}

template <class Pred> int CFeedColumn::CountIf(Pred pred) const {
    std::lock_guard<std::mutex> lock(m_itemsLock);
    return static_cast<int>(std::count_if(m_items->begin(), m_items->end(),
                                          [&](const CItemRef& item) { return pred(*item); }));
}

template <class Pred> bool CFeedColumn::AnyItem(Pred pred) const {
    return CountIf(pred) > 0;
}

bool CFeedColumn::HasItem(const CItemBase* item) const {
    std::lock_guard<std::mutex> lock(m_itemsLock);
    return std::any_of(m_items->begin(), m_items->end(),
                       [item](const CItemRef& ref) { return ref.Get() == item; });
}

void CFeedColumn::SuccessorsOf(const CFeedItem& item, std::vector<const CFeedItem*>& out,
                               std::size_t limit) const {
    out.clear();
    std::vector<CItemRef> held;
    {
        std::lock_guard<std::mutex> lock(m_itemsLock);
        item.CollectSuccessors(held, limit);
    }
    // A copy found here is held by this column's list or by a view; the last reference to
    // one that is neither goes outside the lock.
    for (const CItemRef& next : held)
        out.push_back(next.Get());
}

bool CFeedColumn::HoldsSuccessorOf(const CFeedItem& item) const {
    std::vector<CItemRef> held;
    std::lock_guard<std::mutex> lock(m_itemsLock);
    item.CollectSuccessors(held, 64);
    for (const CItemRef& next : held)
        if (std::any_of(m_items->begin(), m_items->end(),
                        [&next](const CItemRef& ref) { return ref == next; }))
            return true;
    return false;
}

std::vector<CItemRef> CFeedColumn::GetItems() const {
    std::lock_guard<std::mutex> lock(m_itemsLock);
    return *m_items;
}

CFeedColumn::ItemList CFeedColumn::GetItemList() const {
    std::lock_guard<std::mutex> lock(m_itemsLock);
    m_itemsShared = true;
    return m_items;
}

bool CFeedColumn::HasNoItems() const {
    std::lock_guard<std::mutex> lock(m_itemsLock);
    return m_items->empty();
}

void CFeedColumn::SetItems(std::vector<CItemRef> items) {
    items.erase(std::remove(items.begin(), items.end(), CItemRef()), items.end());
    auto fresh = std::make_shared<std::vector<CItemRef>>(std::move(items));
    {
        std::lock_guard<std::mutex> lock(m_itemsLock);
        m_items.swap(fresh);
        m_itemsShared = false;
    }
    // The old list goes outside the lock: the last reference may free a large list.
}

void CFeedColumn::RebuildItems(
    const std::function<std::vector<CItemRef>(const std::vector<CItemRef>&)>& build) {
    std::shared_ptr<std::vector<CItemRef>> old;
    {
        std::lock_guard<std::mutex> lock(m_itemsLock);
        std::vector<CItemRef> items = build(*m_items);
        items.erase(std::remove(items.begin(), items.end(), CItemRef()), items.end());
        old = std::make_shared<std::vector<CItemRef>>(std::move(items));
        m_items.swap(old);
        m_itemsShared = false;
    }
}

void CFeedColumn::ChangeItem(const CItemRef& item, const std::function<void(CFeedItem&)>& change) {
    ChangeItems({item}, change);
}

void CFeedColumn::ChangeItems(const std::vector<CItemRef>& items,
                              const std::function<void(CFeedItem&)>& change) {
    {
        std::lock_guard<std::mutex> lock(m_itemsLock);
        // Each copy is held while it is changed: the links do not keep it alive.
        for (const CItemRef& item : items)
            for (CItemRef one = item; one; one = one->GetSuccessor())
                change(*one);
    }
    // Once for the whole batch: a recount per item made marking a large group quadratic.
    Recount();
}

void CFeedColumn::AddItem(CItemRef item) {
    if (!item)
        return;
    std::lock_guard<std::mutex> lock(m_itemsLock);
    // A list handed out is never changed under its holder: it is copied first.
    if (m_itemsShared) {
        m_items = std::make_shared<std::vector<CItemRef>>(*m_items);
        m_itemsShared = false;
    }
    m_items->push_back(std::move(item));
}

// A deleted item is hidden from every view: counted, it would be an unread or new item nobody
// can find (older files hold deleted items still marked unread).
int CFeedColumn::CountNew() const {
    return CountIf([](const CFeedItem& i) { return i.IsNew() && !i.IsDeleted(); });
}

int CFeedColumn::CountUnread() const {
    return CountIf([](const CFeedItem& i) { return i.IsUnread() && !i.IsDeleted(); });
}

int CFeedColumn::CountItems() const {
    return CountIf([](const CFeedItem& i) { return !i.IsDeleted(); });
}

void CFeedColumn::Recount() {
    // Counting and storing go together: a worker's recount after a merge and the user
    // interface's after a mark would otherwise store their counts in either order.
    std::lock_guard<std::mutex> counting(m_countLock);
    m_newCount = CountNew();
    m_unreadCount = CountUnread();
    m_totalCount = CountItems();
}

void CFeedColumn::OnHint(int hint) {
    if (hint == 21)
        Recount();
    else if (hint >= 26 && hint <= 29) {
        std::lock_guard<std::mutex> counting(m_countLock);
        m_unreadCount = CountUnread();
    }
}

void CFeedColumn::MarkAllRead() {
    std::lock_guard<std::mutex> counting(m_countLock);
    {
        std::lock_guard<std::mutex> lock(m_itemsLock);
        for (const CItemRef& item : *m_items)
            item->SetUnread(false);
    }
    m_unreadCount = 0;
}

void CFeedColumn::MarkAllUnread() {
    std::lock_guard<std::mutex> counting(m_countLock);
    int visible = 0;
    {
        std::lock_guard<std::mutex> lock(m_itemsLock);
        for (const CItemRef& item : *m_items) {
            // Deleted items are read: the user cannot find them to read them again.
            item->SetUnread(!item->IsDeleted());
            visible += item->IsDeleted() ? 0 : 1;
        }
    }
    m_unreadCount = visible;
}

void CFeedColumn::ClearNewFlags() {
    std::lock_guard<std::mutex> counting(m_countLock);
    {
        std::lock_guard<std::mutex> lock(m_itemsLock);
        for (const CItemRef& item : *m_items)
            item->SetNew(false);
    }
    m_newCount = 0;
}

void CFeedColumn::DeleteAllItems() {
    std::lock_guard<std::mutex> counting(m_countLock);
    {
        std::lock_guard<std::mutex> lock(m_itemsLock);
        for (const CItemRef& item : *m_items) {
            if (item->IsKeep())
                continue;
            item->SetDeleted(true);
            item->SetKeep(false);
            item->SetUnread(false);
            item->SetNew(false);
        }
    }
    // Every count follows from the items left (the kept ones), not only the total: the tree
    // showed "17/0" until the next update.
    m_newCount = CountNew();
    m_unreadCount = CountUnread();
    m_totalCount = CountItems();
}

bool CFeedColumn::HasAnyTitle() const {
    return AnyItem([](const CFeedItem& i) { return !i.GetTitle().empty(); });
}

bool CFeedColumn::HasAnyLink() const {
    return AnyItem([](const CFeedItem& i) { return !i.GetLink().empty(); });
}

bool CFeedColumn::HasAnyDescription() const {
    return AnyItem([](const CFeedItem& i) { return !i.GetContent().empty(); });
}

bool CFeedColumn::HasAnyComments() const {
    return AnyItem([](const CFeedItem& i) { return !i.GetComments().empty(); });
}

void CFeedColumn::SerializeActionFields(CArchive& ar, bool withActions, bool withArchive,
                                        bool withMail) {
    if (withActions) {
        ar.Bool(m_autosave);
        ar.Bool(m_callProgram);
        ar.String(m_autosaveFile);
        ar.String(m_program);
    }
    if (withArchive) {
        ar.Bool(m_archiveEnabled);
        ar.Byte(m_archiveType);
        ar.Int(m_archiveDepth);
    }
    if (withMail) {
        ar.String(m_mailAddress);
        ar.Bool(m_sendMail);
        ar.Bool(m_includeBody);
    }
}

void CFeedColumn::SerializeItems(CArchive& ar) {
    if (ar.IsStoring()) {
        // The list as it is now, by one counted reference to the list itself: a list is not
        // changed once it is in place, the items' texts never change once they are in a
        // list, and their marks are read when they are written, so the save's worker may
        // write them after the column's lock is released. Taking a reference to each item
        // here cost the interface thread a pass over every item of the tree at each save.
        ar.Defer([items = GetItemList()](CArchive& out) {
            out.WriteInt(static_cast<std::int32_t>(items->size()));
            for (const CItemRef& item : *items)
                item->Serialize(out);
        });
        return;
    }
    std::int32_t count = ar.ReadCount(kMaxItems, CFeedItem::MinRecordSize(GetArchiveVersion()));
    std::vector<CItemRef> items;
    items.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        CItemRef item = MakeItem();
        item->Serialize(ar);
        items.push_back(std::move(item));
    }
    SetItems(std::move(items));
}

void CFeedColumn::SetOutputTexts(const std::string& prologue, const std::string& pattern,
                                 const std::string& epilogue) {
    m_prologue = prologue;
    m_epilogue = epilogue;
    if (!SetOutputPattern(pattern)) {
        m_patternText = pattern;
        m_tokens.clear();
    }
}

bool CFeedColumn::SetOutputPattern(const std::string& text) {
    COutputTokenList tokens;
    if (!CompileTemplate(text, tokens))
        return false;
    m_patternText = text;
    m_tokens.swap(tokens);
    return true;
}

void CFeedColumn::SetActions(bool autosave, bool callProgram, bool sendMail, bool includeBody) {
    m_autosave = autosave;
    m_callProgram = callProgram;
    m_sendMail = sendMail;
    m_includeBody = includeBody;
}

void CFeedColumn::SetArchive(bool enabled, std::uint8_t type, std::int32_t depth) {
    m_archiveEnabled = enabled;
    m_archiveType = type;
    m_archiveDepth = depth;
}
