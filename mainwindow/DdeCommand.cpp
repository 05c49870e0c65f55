/*
 * Writes and reads the DDE open command. MakeDdeOpenCommand's text, like the file type's ddeexec
 * value, has the form ParseDdeOpenCommand reads, and anything after the path's closing quote is
 * ignored.
 */
#include "mainwindow/DdeCommand.h"

bool ParseDdeOpenCommand(const std::string& command, std::string& path) {
    static const char kOpen[] = "[open(\"";
    const std::size_t prefix = sizeof kOpen - 1;
    if (command.compare(0, prefix, kOpen) != 0 || command.size() == prefix)
        return false;
    const std::size_t quote = command.find('"', prefix);
    if (quote == std::string::npos)
        return false;
    path = command.substr(prefix, quote - prefix);
    return true;
}

std::string MakeDdeOpenCommand(const std::string& path) {
    return "[open(\"" + path + "\")]";
}
