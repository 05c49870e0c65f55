#pragma once
// The one command the shell sends the running program through DDE when a column file is
// opened: [open("path")].
#include <string>

// The path of an open command: the text after the 7 characters [open(" up to the next double
// quote. False for any other command, and for an open command with nothing after the quote or
// without a closing quote; an empty path between two quotes is a path (that opens nothing).
bool ParseDdeOpenCommand(const std::string& command, std::string& path);
