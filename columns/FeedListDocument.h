#pragma once
// A feed list read from text or a file: the document is parsed and the reader chosen by what
// it holds (an OCS directory when the root has "rdf:description" children, the item list of a
// directory service when the root is "feedlists", OPML otherwise).
#include "columns/ImportList.h"

#include <cstddef>
#include <string>

class CFeedListDocument {
public:
    // Bytes a feed-list file may have; a larger one is not read.
    static constexpr std::size_t kMaxFile = 64u * 1024 * 1024;

    enum Kind { KindAny, KindOpmlOnly };

    // False (the list unchanged) when the text does not parse or is cut short.
    static bool Parse(const std::string& text, CImportList& list, Kind kind = KindAny);
    // False when the file cannot be read or does not parse.
    static bool ReadFile(const std::string& path, CImportList& list, Kind kind = KindAny);
    // The whole file, at most kMaxFile bytes; false when it cannot be read or is larger.
    static bool LoadText(const std::string& path, std::string& text);
};
