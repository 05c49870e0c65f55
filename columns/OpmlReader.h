#pragma once
// Reads the outlines of an OPML document into an import list: every outline without child
// elements that names a feed address becomes a candidate, every outline with children a
// sub-list named by its title (or its text) holding what is inside it.
#include "columns/ImportList.h"
#include "foundation/XmlDocument.h"

class COpmlReader {
public:
    // Folders nested deeper than this are left out with what they hold.
    static constexpr int kMaxNesting = 64;

    // Nothing is read when the root has no "body".
    static void Read(const XML::Document& document, CImportList& list);

private:
    static void ReadOutlines(const XML::Node& container, const std::string& encoding,
                             CImportList& list, int depth);
};
