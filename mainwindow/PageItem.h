#pragma once
// An item a page showed, with the column it was shown under: what the page's mark-read timer
// marks, and nothing else (a column may hold items the page left out: past its output's
// limit, read ones in an unread-only page, those of a running update).
#include "columns/ItemRef.h"
#include "columns/WebResult.h"

class CTreeEntry;

struct CPageItem {
    CTreeEntry* column = nullptr;
    CItemRef item;        // a feed item
    CWebResultRef record; // or a web record
};
