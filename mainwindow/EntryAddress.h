#pragma once
// The web address that stands for a tree entry: a web column's page, an RSS column's channel
// link, a script column's base address; empty for anything else (groups, filters, memories).
// Opened by Ctrl+Enter and a double click on the entry, shown in the address box.
#include <string>

class CTreeEntry;

std::string EntryPageAddress(const CTreeEntry* entry);
