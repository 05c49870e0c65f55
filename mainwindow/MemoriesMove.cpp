/*
 * Carries out a drop in the memories tree by unlinking the entry from its parent group and linking
 * it into the destination group. Moves that would take the root, leave the tree or put a group
 * inside itself are rejected first.
 */
#include "mainwindow/MemoriesMove.h"

#include "columns/ColumnGroup.h"

namespace {

CColumnGroup* GroupOf(CTreeEntry* entry) {
    return static_cast<CColumnGroup*>(entry->GetParent());
}

bool IsGroup(const CTreeEntry* entry) {
    return entry && entry->GetType() == ENTRY_GROUP;
}

// True when `inside` is the group itself or lies anywhere below it.
bool WithinGroup(const CTreeEntry* group, const CTreeEntry* inside) {
    for (const CTreeEntry* e = inside; e; e = e->GetParent())
        if (e == group)
            return true;
    return false;
}

} // namespace

bool MoveMemoriesEntry(CColumnGroup& root, CTreeEntry* entry, CTreeEntry* target, bool ctrl) {
    // An entry with no parent, or one outside this root, is not moved.
    if (!entry || entry == &root || !root.Contains(entry) || !entry->GetParent())
        return false;
    // A drop on the root counts as no target, so the entry goes to the end of the root.
    if (target == &root)
        target = nullptr;
    if (target && !root.Contains(target))
        return false;
    CColumnGroup* from = GroupOf(entry);
    if (!target) {
        from->RemoveChild(entry);
        root.AddChild(entry);
        return true;
    }
    if (target == entry)
        return false;
    CColumnGroup* destination =
        (!ctrl && IsGroup(target)) ? static_cast<CColumnGroup*>(target) : GroupOf(target);
    // A group dropped on itself or below itself would leave the tree.
    if (IsGroup(entry) && WithinGroup(entry, destination))
        return false;
    // Same group: with Ctrl the entry goes before the target. Without Ctrl, a drop on a non-group
    // sibling also reorders. A drop on the own group changes nothing.
    if (destination == from) {
        if (ctrl || destination != target)
            return from->MoveChild(entry, target);
        return false;
    }
    // Removed before it is added, so the entry has one parent at each step.
    from->RemoveChild(entry);
    if (ctrl)
        destination->InsertChild(entry, target);
    else
        destination->AddChild(entry);
    return true;
}
