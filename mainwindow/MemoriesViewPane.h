#pragma once
// The item view of the memories tree: the selected memories folder, or every folder below a
// selected group, with all of their items that are not deleted (no filter rules, no unread
// filter).
#include "mainwindow/ViewPane.h"

class CMemoriesViewPane : public CViewPane {
public:
    bool HasItemsToShow() const override { return HasShownItems(); }
    std::string GetEmptyMessage() const override;
    void Rebuild() override;

private:
    void CollectFolder(CTreeEntry* entry);
};
