#pragma once
// The aggregate column element of the column files:
//   <column type='aggregate' unreadonly='..' matchcase='..' wholeword='..' allsources='..'>
//     <title> and <pattern> (percent-encoded), one <source id='..'/> per chosen source,
//     <viewmode>.
//   </column>
// Source ids name columns of the tree the element was written from.
#include "columns/TreeEntry.h"

#include <memory>
#include <string>

namespace XML {
class Node;
}

std::unique_ptr<CTreeEntry> ReadAggregateColumnXml(const XML::Node& element, std::string& error);
