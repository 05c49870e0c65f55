/*
 * Registers every holder with CEntryLifetime when constructed or copy-constructed, and unregisters
 * it on destruction.
 */
#include "columns/EntryHolder.h"

#include "columns/EntryLifetime.h"

CEntryHolder::CEntryHolder() {
    CEntryLifetime::AddHolder(this);
}

CEntryHolder::CEntryHolder(const CEntryHolder&) {
    CEntryLifetime::AddHolder(this);
}

CEntryHolder::~CEntryHolder() {
    CEntryLifetime::RemoveHolder(this);
}
