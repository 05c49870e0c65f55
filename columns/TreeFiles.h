#pragma once
// "columns.dat" (the feed tree) and "memories.dat" (the memories tree) in the data folder.
//
// Saving goes through a temporary file ("columnstemp.dat", "memoriestemp.dat") and puts the
// previous file in a backup ("columns.bak", "memories.bak") only after every write and the
// close succeeded; a failed save leaves both files as they were and returns false.
//
// Loading reads the file, or its backup when the file is missing or its header cannot be
// read (an unreadable file is then kept as "columns.damaged" so that the backup stays the
// backup, also when no backup could be read). A file of an older archive version is first
// copied to "columns%d.dat" (or "memories%d.dat") with the version as the number. A file
// damaged part of the way keeps the entries read before the damage and is moved to
// "columns.damaged" ("memories.damaged"), so that the next save keeps the backup.
#include <string>

class CColumnGroup;
class CColumnTree;

struct CTreeFileLoad {
    enum Status { Loaded, LoadedBackup, Missing };
    Status status = Missing;
    int version = 0;
    // Part of the file could not be read; a copy was kept.
    bool damaged = false;
    // The numbered copy of an older file could not be written.
    bool upgradeCopyFailed = false;
};

CTreeFileLoad LoadColumns(CColumnTree& tree, const std::string& folder);
bool SaveColumns(CColumnTree& tree, const std::string& folder);
CTreeFileLoad LoadMemories(CColumnGroup& root, const std::string& folder);
bool SaveMemories(CColumnGroup& root, const std::string& folder);

// The two reserved header words of "columns.dat": kept from the last load for the next save.
void GetColumnsReservedWords(int& first, int& second);
void SetColumnsReservedWords(int first, int second);
