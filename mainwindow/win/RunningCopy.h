#pragma once
// A second copy of the program started with a column file ("Open with", a double-click
// without the shell's DDE) hands the file to the copy already running, by the road the
// shell's DDE command takes there, and ends.
#include <string>

// Hands the file on the command line to the running copy's frame, waiting up to `waitMs` for
// that frame to exist. False when there is no file, or no frame took it.
bool HandFileToRunningCopy(const std::string& commandLine, unsigned waitMs);
