/*
 * Lists the registry keys of the column file type and writes them through a caller's function.
 * Writing goes on after a failure but skips every key below a failed one. The ddeexec value has
 * the same [open("...")] form ParseDdeOpenCommand reads.
 */
#include "mainwindow/FileTypeKeys.h"

namespace {

const char kProgId[] = "Tarnwick.Glimmerpost.ColumnFile";

// Strictly below: neither the key itself nor a sibling that merely shares its name as a prefix
// counts.
bool IsBelow(const std::string& path, const std::string& key) {
    return path.size() > key.size() && path.compare(0, key.size(), key) == 0 &&
           path[key.size()] == '\\';
}

} // namespace

std::vector<FileTypeKey> ColumnFileTypeKeys(const std::string& programPath) {
    const std::string progId = kProgId;
    // The program has one icon group of its own before the tray's: index 0 is its icon.
    return {
        {".clm", progId},
        {progId, "Web Feed File"},
        {progId + "\\Shell\\Open\\Command", programPath + " /dde"},
        {progId + "\\Shell\\Open\\ddeexec", "[open(\"%1\")]"},
        {progId + "\\DefaultIcon", programPath + ",0"},
    };
}

int WriteFileTypeKeys(const std::vector<FileTypeKey>& keys,
                      const std::function<bool(const FileTypeKey&)>& write) {
    std::vector<std::string> failed;
    int written = 0;
    for (const FileTypeKey& key : keys) {
        bool skipped = false;
        // Example: if the program id key fails, its three subkeys are skipped and only ".clm"
        // counts, so 1 is returned.
        for (const std::string& bad : failed)
            skipped = skipped || IsBelow(key.path, bad);
        if (skipped)
            continue;
        if (write(key))
            ++written;
        else
            failed.push_back(key.path);
    }
    return written;
}
