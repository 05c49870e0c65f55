#pragma once
// What a column that shows the items of other entries (the aggregate column) answers the
// broadcast: whether it watches an entry, so that read-state changes there reach it too.
class CTreeEntry;

class CEntryWatcher {
public:
    virtual ~CEntryWatcher() = default;
    virtual bool IsWatching(const CTreeEntry* entry) const = 0;
};
