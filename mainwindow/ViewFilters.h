#pragma once
// The nine view filters over all columns (View > Filters, Ctrl+F1 to Ctrl+F9): seven item
// predicates the frame owns, and the latest 10 and 100 unread items, which fill the
// latest-items view instead. Portable.
#include "foundation/UnixTime.h"

#include <cstddef>
#include <memory>

class CFeedItem;
class CTreeEntry;

class CItemPredicate {
public:
    virtual ~CItemPredicate() = default;
    virtual bool Matches(const CFeedItem& item, const CTreeEntry& column) const = 0;
};

// True when the item was received less than `age` seconds before now (never when deleted).
class CAgePredicate : public CItemPredicate {
public:
    explicit CAgePredicate(UnixTime32 age) : m_age(age) {}
    bool Matches(const CFeedItem& item, const CTreeEntry& column) const override;
    // The clock the ages are measured with (the system's unless a test sets one).
    using Clock = UnixTime32 (*)();
    static void SetClock(Clock clock);

private:
    UnixTime32 m_age;
};

// 1: only unread items; 0: only read ones (never deleted ones).
class CUnreadStatePredicate : public CItemPredicate {
public:
    explicit CUnreadStatePredicate(unsigned char unread) : m_unread(unread) {}
    bool Matches(const CFeedItem& item, const CTreeEntry& column) const override;

private:
    unsigned char m_unread;
};

// The first predicate, and the second when there is one.
class CCombinedPredicate : public CItemPredicate {
public:
    CCombinedPredicate(std::unique_ptr<CItemPredicate> first,
                       std::unique_ptr<CItemPredicate> second)
        : m_first(std::move(first)), m_second(std::move(second)) {}
    bool Matches(const CFeedItem& item, const CTreeEntry& column) const override;

private:
    std::unique_ptr<CItemPredicate> m_first;
    std::unique_ptr<CItemPredicate> m_second;
};

// The item's flag, and nothing else.
class CFlaggedPredicate : public CItemPredicate {
public:
    bool Matches(const CFeedItem& item, const CTreeEntry& column) const override;
};

// One view filter: its title text and either a predicate or a count of latest unread items.
struct ViewFilterSpec {
    int titleTextId = 0;
    const CItemPredicate* predicate = nullptr; // null for the latest-items filters
    std::size_t latestCount = 0;
};

class CViewFilters {
public:
    static constexpr int kCount = 9;
    CViewFilters();
    // The filter at 0 to 8; false for any other index.
    bool Get(int index, ViewFilterSpec& spec) const;

private:
    std::unique_ptr<CItemPredicate> m_predicates[7];
};

// The filter index of a command (the menu's and the accelerators' ids); -1 for none.
int ViewFilterIndexOfCommand(unsigned id);
