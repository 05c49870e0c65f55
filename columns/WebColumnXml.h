#pragma once
// Reads the web column element of the column files (the form CWebColumn::WriteXml writes):
// the column's fields, one search template per "search" and one output template per "output"
// element, the schedule, actions, archive and filters.
#include "columns/TreeEntry.h"

#include <memory>
#include <string>

namespace XML {
class Node;
}

// Templates one column element may hold, of each kind.
constexpr std::size_t kMaxXmlTemplates = 10000;

// None, with the error set, when the element holds more than the reader accepts.
std::unique_ptr<CTreeEntry> ReadWebColumnXml(const XML::Node& element, std::string& error);
