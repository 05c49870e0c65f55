/*
 * Starts a program without waiting for it. The parameter text is split at single spaces into
 * separate arguments, and the file name itself comes first.
 */
#include "foundation/ProgramLauncher.h"

#include <spawn.h>
#include <vector>

extern char** environ;

bool StartProgram(const std::string& file, const std::string& parameters) {
    if (file.empty())
        return false;
    std::vector<std::string> words{file};
    std::size_t start = 0;
    // Runs of spaces give empty words, which are dropped: "a  b" gives "a" and "b". Quotes get no
    // special treatment, so a quoted phrase with spaces still splits.
    while (start < parameters.size()) {
        const std::size_t end = parameters.find(' ', start);
        const std::string word =
            parameters.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!word.empty())
            words.push_back(word);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp searches PATH when file has no slash; the child's process id is not kept.
    return posix_spawnp(&pid, file.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
}
