/*
 * Answers environment questions on POSIX: the executable's folder through /proc/self/exe, and
 * whether a folder exists through stat. A shell folder gives empty text and the Windows version
 * gives false.
 */
#include "foundation/Environment.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

std::string GetModuleFolder() {
    char path[PATH_MAX + 1] = {};
    // readlink writes no terminator, so its length bounds the text; the folder returned keeps its
    // trailing slash.
    ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
    if (length <= 0)
        return std::string();
    std::string folder(path, static_cast<std::size_t>(length));
    std::string::size_type slash = folder.rfind('/');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

std::string GetShellFolder(const std::string& /*name*/) {
    return std::string();
}

bool FolderExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool GetWindowsVersionCode(int& /*code*/) {
    return false;
}
