#pragma once
// Moving an entry of the memories tree where it was dropped. Pure rules over the groups: with
// no target to the end of the root; with Ctrl before the target in the target's group;
// without Ctrl into the target when that is a group, else into the target's group. A group is
// never moved onto itself or anywhere below itself, and the root never moves.
class CColumnGroup;
class CTreeEntry;

// False when nothing moved.
bool MoveMemoriesEntry(CColumnGroup& root, CTreeEntry* entry, CTreeEntry* target, bool ctrl);
