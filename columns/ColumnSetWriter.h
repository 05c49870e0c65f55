#pragma once
// The program's own exchange files: a set of columns ("<set>" holding the column XML of the
// whole tree or of one group) and the column file of a single column. Written through a
// temporary file, so a failed write leaves the old file as it was.
#include <string>

class CColumnGroup;
class CTreeEntry;

class CColumnSetWriter {
public:
    // Every entry of the root at level 1; a group writes its own element with its children.
    static std::string MakeSet(const CColumnGroup& root);
    // The one group, its own element inside the set.
    static std::string MakeGroupSet(const CColumnGroup& group);
    // The entry's column XML at level 0.
    static std::string MakeColumnFile(const CTreeEntry& entry);

    static bool WriteSet(const std::string& path, const CColumnGroup& root);
    static bool WriteGroupSet(const std::string& path, const CColumnGroup& group);
    // False, and nothing written, for an entry that has no column file (CanWriteColumnFile).
    static bool WriteColumnFile(const std::string& path, const CTreeEntry& entry);
    static bool CanWriteColumnFile(const CTreeEntry& entry);
    // False when the file cannot be written; an existing file is then unchanged.
    static bool WriteText(const std::string& path, const std::string& text);
};
