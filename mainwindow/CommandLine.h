#pragma once
// The program's command-line switches. A switch is a word that begins with "-" or "/",
// compared without regard to case; anything else (the "/dde" of the file association, a file
// name) changes nothing here.
#include <string>

struct CommandLineSwitches {
    bool regServer = false;
    bool unregServer = false;
    bool startedByCom = false; // "Automation" or "Embedding"
};

CommandLineSwitches ParseCommandLine(const std::string& commandLine);

// The file the program was started with ("Open with" passes it): the first word that is no
// switch, without its quotes; unquoted, the words up to the next switch (a path may hold
// blanks). Empty when there is none.
std::string CommandLineFile(const std::string& commandLine);
