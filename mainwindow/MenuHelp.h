#pragma once
// The status bar's help line for a highlighted menu command: the command's text
// (CommandTextId), except for the system commands and the frame's reserved ranges, which share
// strings.
// Portable.
#include <string>

// The string id that holds the help of command `id`.
int MenuHelpStringId(unsigned id);
// The help line of a command string: the part before its tool tip ("help\ntip").
std::string MenuHelpLine(const std::string& text);
