#pragma once
// A view that takes the frame's change hints (the feeds, filters and memories trees, the item
// list, the newspaper view).
class CTreeEntry;

class CHintTarget {
public:
    virtual ~CHintTarget() = default;
    virtual void OnEntryHint(int code, CTreeEntry* entry) = 0;
};
