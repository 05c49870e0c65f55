#pragma once
// The item view of the feeds tree: the selected entry (a column or a group) becomes the shown
// columns, and the items of those columns that are to be shown are collected in display order.
//
// A running column is being rebuilt by its update job, so its items are never read: the
// collectors skip it, and a single running column has nothing to show. User-interface thread
// only.
#include "mainwindow/ItemView.h"

#include <string>

class CColumnGroup;
class CFeedItem;

class CViewPane : public CItemView {
public:
    // The interface texts the view shows, by id (451, 452, 566). The default gives the
    // built-in English texts; the frame hands in the language table's.
    using TextSource = std::string (*)(int id);
    static std::string BuiltInText(int id);

    CViewPane();

    bool HasItemsToShow() const override;
    std::string GetEmptyMessage() const override;
    void Rebuild() override;
    // True for a shown column and the codes that change what it shows, and for an entry that
    // comes into the selected group (added below it, or updated before a rebuild found it).
    bool ConcernsHint(int code, const CTreeEntry* entry) const override;

    void SetSelectedEntry(CTreeEntry* entry) { m_selected = entry; }
    // The selection goes with the entry (and then nothing is shown until the next selection).
    void ReleaseEntry(CTreeEntry* entry) override;
    CTreeEntry* GetSelectedEntry() const { return m_selected; }
    void SetTextSource(TextSource source) { m_texts = source ? source : &BuiltInText; }

    // New items first, then unread ones, then the later received; equal keys keep their order.
    static void SortUnreadFirst(std::vector<CItemRef>& items);
    static void SortUnreadFirst(std::vector<CShownItem>& items);

protected:
    std::string Text(int id) const { return m_texts(id); }
    // The shown columns: the selected column, or every column below a selected group (not
    // the root, and not when the settings show no group items).
    void CollectShownColumns();
    // Whether the group filter lets an item with this read state through (only when a group
    // is selected).
    bool PassesGroupFilter(bool unread) const;
    bool PassesGroupFilter(const CFeedItem& item) const;
    void FinishRebuild();
    // Whether the entry stands below the selected group, which shows its columns.
    bool IsBelowShownGroup(const CTreeEntry* entry) const;

private:
    void CollectFeedColumn(CTreeEntry* entry);
    void CollectWebColumn(CTreeEntry* entry);
    void CollectAggregateColumn(CTreeEntry* entry);

    CTreeEntry* m_selected = nullptr;
    TextSource m_texts;
};

// The item view the list and the newspaper show; none until the frame sets it.
CItemView* GetCurrentViewPane();
void SetCurrentViewPane(CItemView* view);
