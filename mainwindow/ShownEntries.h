#pragma once
// What a page view shows and what it will mark read: the shown columns of the selection, the
// selected entry itself, and whether the mark-read timer is armed. It holds them as an entry
// holder, so an entry freed while the page shows it (a delete, a column file or a found feed
// replacing it) leaves the state before its memory goes, and a timer firing afterwards marks
// only what is still there. Portable; the newspaper view keeps one. User-interface thread only.
#include "columns/EntryHolder.h"
#include "mainwindow/PageItem.h"

#include <functional>
#include <vector>

class CTreeEntry;

class CShownEntries : public CEntryHolder {
public:
    void Set(std::vector<CTreeEntry*> columns, CTreeEntry* selected);
    // A search's page: the items found (their columns are the ones set), shown instead of the
    // columns whole; Set or Clear ends it.
    void SetFound(std::vector<CPageItem> found) {
        m_found = std::move(found);
        m_showsFound = true;
    }
    bool ShowsFound() const { return m_showsFound; }
    const std::vector<CPageItem>& GetFound() const { return m_found; }
    // What the page shows of the columns, from its last rendering.
    void SetPageItems(std::vector<CPageItem> items) { m_items = std::move(items); }
    const std::vector<CPageItem>& GetPageItems() const { return m_items; }
    void Clear();
    const std::vector<CTreeEntry*>& GetColumns() const { return m_columns; }
    CTreeEntry* GetSelected() const { return m_selected; }
    bool Shows(const CTreeEntry* entry) const;

    void ArmMarkRead() { m_markReadArmed = true; }
    void DisarmMarkRead() { m_markReadArmed = false; }
    bool IsMarkReadArmed() const { return m_markReadArmed; }
    // What the armed timer marks read now: the items the page showed, of columns still alive,
    // disarming it; none when it was not armed.
    std::vector<CPageItem> TakeMarkRead();

    // Called after a release changed the state (the view renders again, or stops its timer
    // when nothing is left to mark).
    void SetOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }
    void ReleaseEntry(CTreeEntry* entry) override;

private:
    std::vector<CTreeEntry*> m_columns;
    std::vector<CPageItem> m_items;
    std::vector<CPageItem> m_found;
    bool m_showsFound = false;
    CTreeEntry* m_selected = nullptr;
    bool m_markReadArmed = false;
    std::function<void()> m_onChange;
};
