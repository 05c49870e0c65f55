#pragma once
// Starts another program the way the shell opens a file ("open" verb, shown normally),
// without waiting for it. Win32 through ShellExecuteA; natively a program is started through
// posix_spawnp with the parameters split at blanks.
#include <string>

// A command line of the new-item actions: without a blank it is the file alone; otherwise the
// part before the first blank is the file and everything after that blank the parameters.
struct ProgramCommand {
    std::string file;
    std::string parameters;
};
ProgramCommand SplitProgramCommand(const std::string& commandLine);

// False when the program could not be started.
bool StartProgram(const std::string& file, const std::string& parameters);
