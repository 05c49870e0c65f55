#pragma once
// Reads the plain item list of a directory service (root "feedlists"): every "item" with a
// "url", a "title" and a "link" is a candidate, except the services' own entries.
#include "columns/ImportList.h"
#include "foundation/XmlDocument.h"

class CFeedListItemReader {
public:
    static void Read(const XML::Document& document, CImportList& list);
};
