#pragma once
// The one command the shell sends the running program through DDE when a column file is
// opened: [open("path")].
#include <string>

// The path of an open command: the text after the 7 characters [open(" up to the next double
// quote. False for any other command, and for an open command with nothing after the quote or
// without a closing quote; an empty path between two quotes is a path (that opens nothing).
bool ParseDdeOpenCommand(const std::string& command, std::string& path);

// The open command for a path, as the shell writes it.
std::string MakeDdeOpenCommand(const std::string& path);

// A second copy started with a file ("Open with") hands the same command to the running copy
// as WM_COPYDATA, its dwData this tag, its bytes the command without a terminator.
constexpr unsigned long kOpenCommandCopyTag = 0x47504F31;
