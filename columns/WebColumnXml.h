#pragma once
// Reads a web column's element of a column file or set (the form CWebColumn::WriteXml writes:
// "<column version="1.35">" with title, url, login, password, encoding, search and output
// templates, schedule, actions, bandwidth, range, viewmode, archive and filters). The
// column-file reader calls it for every "column" element whose type is not one of the feed
// kinds.
#include "columns/TreeEntry.h"

#include <memory>
#include <string>

namespace XML {
class Node;
}

// The new column, or none with the error set (an element holding more templates or filter
// rules than a column keeps).
std::unique_ptr<CTreeEntry> ReadWebColumnXml(const XML::Node& element, std::string& error);
