#pragma once
// Reads the RSS column element of the column files (the form CRssColumn::WriteXml writes).
#include "columns/TreeEntry.h"

#include <memory>
#include <string>

namespace XML {
class Node;
}

// None, with the error set, when the element holds more than the reader accepts.
std::unique_ptr<CTreeEntry> ReadRssColumnXml(const XML::Node& element, std::string& error);
