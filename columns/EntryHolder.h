#pragma once
// Anything that keeps a pointer to a tree entry beyond one call: views, the update queue, open
// sheets and boxes. A holder is registered with CEntryLifetime for as long as it exists and is
// told about every entry before that entry is freed; it must then drop every pointer, row,
// timer and pending action that concerns the entry. User-interface thread only.
class CTreeEntry;

class CEntryHolder {
public:
    CEntryHolder();
    CEntryHolder(const CEntryHolder&);
    CEntryHolder& operator=(const CEntryHolder&) { return *this; }
    virtual ~CEntryHolder();

    // The entry has left its document and is freed once every holder returned. Called once
    // for the entry and once for each entry below it. A holder must not take up another
    // holder's pointer from here: the entry is still readable, but gone as far as the views
    // are concerned.
    virtual void ReleaseEntry(CTreeEntry* entry) = 0;
};
