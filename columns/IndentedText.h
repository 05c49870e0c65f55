#pragma once
// Lines of the column files built in memory: indent tabs, the text, one LF.
#include <string>

void AppendIndentedLine(std::string& out, int indent, const std::string& text);
