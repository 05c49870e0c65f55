#include "mainwindow/CommandLine.h"

#include <cctype>

namespace {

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
        if (end > pos + 1 && (commandLine[pos] == '-' || commandLine[pos] == '/')) {
            std::string word = commandLine.substr(pos + 1, end - pos - 1);
            if (SameWord(word, "UnregServer"))
                result.unregServer = true;
            else if (SameWord(word, "RegServer"))
                result.regServer = true;
            else if (SameWord(word, "Automation") || SameWord(word, "Embedding"))
                result.startedByCom = true;
        }
        pos = end;
    }
    return result;
}
