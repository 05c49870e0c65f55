/*
 * Reads two things from the command line: which switches are set, and the first file it names.
 * Both walk the text as blank-separated words. ParseCommandLine looks only at words that begin
 * with "-" or "/". CommandLineFile skips those words and returns the first other word run or
 * quoted text.
 */
#include "mainwindow/CommandLine.h"

#include <cctype>

namespace {

// True only when both strings end together with every character equal, ignoring case. "regserver"
// matches "RegServer", but "Reg" fails because the pattern has not reached its terminator.
bool SameWord(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return i == a.size() && b[i] == '\0';
}

} // namespace

CommandLineSwitches ParseCommandLine(const std::string& commandLine) {
    CommandLineSwitches result;
    size_t pos = 0;
    while (pos < commandLine.size()) {
        while (pos < commandLine.size() &&
               std::isspace(static_cast<unsigned char>(commandLine[pos])))
            ++pos;
        size_t end = pos;
        while (end < commandLine.size() &&
               !std::isspace(static_cast<unsigned char>(commandLine[end])))
            ++end;
        // A lone "-" or "/" is no switch, and an unknown switch word sets nothing.
        if (end > pos + 1 && (commandLine[pos] == '-' || commandLine[pos] == '/')) {
            std::string word = commandLine.substr(pos + 1, end - pos - 1);
            if (SameWord(word, "UnregServer"))
                result.unregServer = true;
            else if (SameWord(word, "RegServer"))
                result.regServer = true;
            else if (SameWord(word, "Automation") || SameWord(word, "Embedding"))
                result.startedByCom = true;
        }
        // The next pass starts at the blank after the word. Once only blanks remain, end equals
        // pos and the loop ends.
        pos = end;
    }
    return result;
}

std::string CommandLineFile(const std::string& commandLine) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    size_t pos = 0;
    while (pos < commandLine.size()) {
        while (pos < commandLine.size() && blank(commandLine[pos]))
            ++pos;
        if (pos == commandLine.size())
            break;
        if (commandLine[pos] == '"') {
            const size_t close = commandLine.find('"', pos + 1);
            const size_t end = close == std::string::npos ? commandLine.size() : close;
            // An empty pair of quotes names no file, so the search goes on after it. An unclosed
            // quote runs to the end of the text.
            if (end > pos + 1)
                return commandLine.substr(pos + 1, end - pos - 1);
            pos = end == commandLine.size() ? end : end + 1;
            continue;
        }
        size_t end = pos;
        while (end < commandLine.size() && !blank(commandLine[end]))
            ++end;
        if (commandLine[pos] == '-' || commandLine[pos] == '/') {
            pos = end;
            continue;
        }
        // Unquoted: the words that follow belong to it until a switch or a quote.
        size_t last = end;
        // Example: in /dde C:\My Files\a.clm -x, the word C:\My is extended by Files\a.clm and
        // stops before -x, giving C:\My Files\a.clm.
        for (size_t next = end;;) {
            while (next < commandLine.size() && blank(commandLine[next]))
                ++next;
            if (next == commandLine.size() || commandLine[next] == '-' ||
                commandLine[next] == '/' || commandLine[next] == '"')
                break;
            while (next < commandLine.size() && !blank(commandLine[next]))
                ++next;
            last = next;
        }
        return commandLine.substr(pos, last - pos);
    }
    return std::string();
}
