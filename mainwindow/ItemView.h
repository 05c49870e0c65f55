#pragma once
// Base of every item view: the object that turns a selection into the columns shown and the
// items collected from them. The item list and the newspaper view read the current one.
//
// The collected references keep their items alive between two rebuilds even when a merge has
// replaced the column's item list meanwhile. User-interface thread only.
#include "columns/EntryHolder.h"
#include "columns/ItemEventLists.h"
#include "columns/ItemRef.h"
#include "columns/ShownItem.h"
#include "columns/WebResult.h"
#include "mainwindow/PointerIndex.h"

#include <string>
#include <vector>

class CFeedItem;
class CTreeEntry;

class CItemView : public CEntryHolder {
public:
    CItemView() = default;
    // Members go in reverse order: the shown columns, the collected references, then the
    // lists with their collectors.
    virtual ~CItemView() = default;
    CItemView(const CItemView&) = delete;
    CItemView& operator=(const CItemView&) = delete;

    virtual bool HasItemsToShow() const = 0;
    // The text shown in place of items (empty when there are items).
    virtual std::string GetEmptyMessage() const = 0;
    virtual void Rebuild() = 0;
    virtual bool ConcernsHint(int code, const CTreeEntry* entry) const = 0;
    // True for a search: the newspaper shows the items found, not their columns whole.
    virtual bool ShowsFoundItems() const { return false; }
    // The view is no longer the one shown (SetCurrentViewPane chose another): what it keeps
    // only to be shown may go. A view shown again rebuilds first.
    virtual void OnLeft() {}

    // Every collected entry in display order, feed items and web records mixed as their
    // columns stand (a copy).
    std::vector<CShownItem> GetShownItems() const;
    bool HasShownItems() const { return !m_order.empty(); }
    // The same entries one by one, without a copy: their number, and entry `i` as a feed item
    // (none for a web record) or as a web record (none for a feed item).
    std::size_t ShownCount() const { return m_order.size(); }
    const CItemRef* ShownFeedItem(std::size_t i) const {
        return m_order[i].web ? nullptr : &m_items[m_order[i].index];
    }
    const CWebItem* ShownWebItem(std::size_t i) const {
        return m_order[i].web ? &m_webItems[m_order[i].index] : nullptr;
    }
    // The feed column whose list the last rebuild took the item from (none for an item that
    // came through a search column, or that the rebuild did not collect).
    CTreeEntry* CollectedFrom(const CFeedItem* item) const;
    // The feed items among them, in the same order.
    const std::vector<CItemRef>& GetItems() const { return m_items; }
    // The web columns' records among them, in the same order.
    const std::vector<CWebItem>& GetWebItems() const { return m_webItems; }
    bool ShowsColumn(const CTreeEntry* column) const;
    // The first shown column holding the item, or the copy a merge put in its place; none
    // when no shown column has either. The merge links are read under the items lock of the
    // feed column the item was collected from (`owner`, or the one the last rebuild noted),
    // as its merge writes them under that lock.
    CTreeEntry* FindColumnOfItem(const CFeedItem* item, CTreeEntry* owner = nullptr) const;
    const std::vector<CTreeEntry*>& GetShownColumns() const { return m_columns; }
    // A shown column that is about to be freed: the view shows nothing of it any more (the
    // collected items go until the next rebuild, which no longer finds the column).
    void ReleaseEntry(CTreeEntry* entry) override;

protected:
    void ClearShown();
    // Replaces the entries.
    void SetShown(std::vector<CShownItem> shown);
    // Moves the entries collected in m_shown (in their final order) into the per-kind lists
    // and remembers their order, so each item has one reference in the view.
    void SplitShown();
    // Where the column stands in m_columns (-1: not shown).
    int PositionOfColumn(const CTreeEntry* column) const;

    CItemEventLists m_lists;
    // Filled by the collectors; empty once the rebuild is done.
    std::vector<CShownItem> m_shown;
    std::vector<CItemRef> m_items;
    std::vector<CWebItem> m_webItems;
    std::vector<CTreeEntry*> m_columns; // not owned

private:
    // One entry of the display order: which list, and where in it.
    struct COrderSlot {
        bool web;
        std::size_t index;
    };
    std::vector<COrderSlot> m_order;

protected:
    CPointerIndex m_collectedFrom; // item -> position of its column in m_columns
};
