#pragma once
// One entry held across a modal box or sheet: it reads as none once the entry has been
// retired meanwhile (a timer, an update or a shell request deleted or replaced it).
#include "columns/EntryHolder.h"

class CHeldEntry : public CEntryHolder {
public:
    explicit CHeldEntry(CTreeEntry* entry = nullptr) : m_entry(entry) {}

    CTreeEntry* Get() const { return m_entry; }
    explicit operator bool() const { return m_entry != nullptr; }
    void Reset(CTreeEntry* entry) { m_entry = entry; }

    void ReleaseEntry(CTreeEntry* entry) override {
        if (m_entry == entry)
            m_entry = nullptr;
    }

private:
    CTreeEntry* m_entry;
};
