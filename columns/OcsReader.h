#pragma once
// Reads an OCS feed directory (RDF): every channel description with an address whose formats
// include the RSS 0.91 document type gives a candidate with that format's address as its feed.
#include "columns/ImportList.h"
#include "foundation/XmlDocument.h"

class COcsReader {
public:
    static void Read(const XML::Document& document, CImportList& list);
    // The text of an "ocs:format" that names the RSS 0.91 document type definition.
    static bool IsRss091Format(const std::string& text);
};
