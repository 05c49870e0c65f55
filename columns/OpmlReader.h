#pragma once
// Reads the outlines of an OPML document into an import list: every outline that names a feed
// address becomes a candidate (one that holds others only with a whole address), every outline
// with children a sub-list named by its title (or its text) holding what is inside it; the
// outlines of a folder without a name go to the folder around it.
#include "columns/ImportList.h"
#include "foundation/XmlDocument.h"

class COpmlReader {
public:
    // Folders nested deeper than this are not made; what they hold goes into the deepest
    // folder made.
    static constexpr int kMaxNesting = 64;
    // The name of a folder whose title has no character the display code page can show.
    static constexpr const char* kFolderFallback = "Imported Folder";

    // Nothing is read when the root has no "body".
    static void Read(const XML::Document& document, CImportList& list);

private:
    static void ReadOutlines(const XML::Node& container, const std::string& encoding,
                             CImportList& list, int depth);
};
