#pragma once
// The plug-in column element of the column files:
//   <column type='plugin'>
//     <title>, <plugin> (the plug-in's name), <settings> (its settings text), all
//     percent-encoded; the schedule, "actions", "archive", "filters" and "viewmode" as in the
//     RSS column element.
//   </column>
#include "columns/TreeEntry.h"

#include <memory>
#include <string>

namespace XML {
class Node;
}

std::unique_ptr<CTreeEntry> ReadPluginColumnXml(const XML::Node& element, std::string& error);
