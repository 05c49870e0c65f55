/*
 * Splits a command line at its first blank only: "app -x file" gives file "app" and parameters "-x
 * file".
 */
#include "foundation/ProgramLauncher.h"

ProgramCommand SplitProgramCommand(const std::string& commandLine) {
    ProgramCommand command;
    const std::size_t blank = commandLine.find(' ');
    if (blank == std::string::npos) {
        command.file = commandLine;
    } else {
        command.file = commandLine.substr(0, blank);
        command.parameters = commandLine.substr(blank + 1);
    }
    return command;
}
