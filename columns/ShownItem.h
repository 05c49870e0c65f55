#pragma once
// One entry of a view that mixes kinds: a feed item, or a web column's record with the column
// whose search template holds it. Item views, virtual views and aggregate columns keep their
// entries in one ordered list of these, so column order and sorting hold across kinds.
#include "columns/ItemRef.h"
#include "columns/WebResult.h"
#include "foundation/UnixTime.h"

class CItemBase;
class CTreeEntry;

// A web record as a view collects it.
struct CWebItem {
    CWebResultRef record;
    CTreeEntry* column = nullptr; // not owned
};

class CShownItem {
public:
    CShownItem() = default;
    CShownItem(CItemRef item) : m_item(std::move(item)) {}
    CShownItem(CWebItem web) : m_web(std::move(web)) {}

    bool IsWeb() const { return m_web.record != nullptr; }
    const CItemRef& Item() const { return m_item; }
    const CWebItem& Web() const { return m_web; }
    // The record itself, whichever kind it is.
    const CItemBase* Get() const;

    bool IsUnread() const;
    bool IsNew() const;
    bool IsDeleted() const;
    UnixTime32 GetReceived() const;

    bool operator==(const CShownItem& o) const {
        return m_item == o.m_item && m_web.record == o.m_web.record;
    }

private:
    CItemRef m_item;
    CWebItem m_web;
};
