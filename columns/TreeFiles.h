#pragma once
// "columns.dat" (the feed tree) and "memories.dat" (the memories tree) in the data folder.
//
// Saving goes through a temporary file ("columnstemp.dat", "memoriestemp.dat") and puts the
// previous file in a backup ("columns.bak", "memories.bak") only after every write and the
// close succeeded; a failed save leaves both files as they were and returns false.
//
// Loading reads the file. When it yields less than it holds (missing, no tree file, a header
// cut short, or damage anywhere in its records) the backup is read instead if it is whole;
// when neither is whole, the entries before the damage are kept (from the file, else from the
// backup). A file that did not read whole is moved to "columns.damaged" ("memories.damaged"),
// and a file that could not be moved is replaced by the next save instead of becoming the
// backup: an empty or partial tree never rotates the last whole copy away. A file of an older
// archive version is first copied to "columns%d.dat" (or "memories%d.dat") with the version as
// the number.
//
// A tree file that exists but cannot be opened or read (another program holds it, access is
// denied, the disk refuses a read) is no first run and no damage: nothing is loaded from
// either copy, nothing is moved aside, and every save of that file is refused until a later
// load reads it, so that an empty tree is never written over the copies the user still has.
#include <memory>
#include <string>

class CArchiveRecording;
class CColumnGroup;
class CColumnTree;

struct CTreeFileLoad {
    // Unreadable: the file or its backup exists but could not be opened or read.
    enum Status { Loaded, LoadedBackup, Missing, Unreadable };
    Status status = Missing;
    int version = 0;
    // What was loaded is less than the file held (no whole file was found).
    bool damaged = false;
    // The numbered copy of an older file could not be written.
    bool upgradeCopyFailed = false;
};

CTreeFileLoad LoadColumns(CColumnTree& tree, const std::string& folder);
bool SaveColumns(CColumnTree& tree, const std::string& folder);
// SaveColumns in two halves, so that the interface thread never waits for the disk: the tree
// recorded in memory (each column under its job's lock while its settings are recorded and
// its item list is taken by reference; null when the save is refused), and the file written
// from the recording on any thread, through the temporary file and the backup (false, and the
// files as they were, when that fails or a kept record cannot be written faithfully).
std::shared_ptr<const CArchiveRecording> TakeColumnsSnapshot(CColumnTree& tree,
                                                             const std::string& folder);
bool WriteColumnsSnapshot(const CArchiveRecording& snapshot, const std::string& folder);
CTreeFileLoad LoadMemories(CColumnGroup& root, const std::string& folder);
bool SaveMemories(CColumnGroup& root, const std::string& folder);

// True while the last load of the folder's "columns.dat" (or "memories.dat") found it
// unreadable: its saves are refused.
bool ColumnsSaveHeld(const std::string& folder);
bool MemoriesSaveHeld(const std::string& folder);

// The two reserved header words of "columns.dat": kept from the last load for the next save.
void GetColumnsReservedWords(int& first, int& second);
void SetColumnsReservedWords(int first, int second);
