#pragma once
// A view that takes the frame's change hints (the feeds, filters and memories trees, the item
// list, the newspaper view). Each is also an entry holder: the hints tell it what changed, its
// ReleaseEntry is what makes it let go of an entry before the entry is freed.
#include "columns/EntryHolder.h"

class CTreeEntry;

class CHintTarget : public CEntryHolder {
public:
    virtual void OnEntryHint(int code, CTreeEntry* entry) = 0;
};
