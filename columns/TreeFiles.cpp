#include "columns/TreeFiles.h"

#include "columns/ColumnTree.h"
#include "columns/EntryFactory.h"
#include "columns/SafeFileWriter.h"
#include "columns/UnbuiltEntry.h"
#include "foundation/Archive.h"
#include "foundation/ArchiveRecording.h"
#include "foundation/EventRegistry.h"
#include "foundation/FileArchiveStream.h"
#include "foundation/FileHandle.h"

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

namespace {

constexpr std::int32_t kMajor = 2;
constexpr std::int32_t kMinor = 12;
// Versions a header can plausibly hold; anything else means the header is not one.
constexpr int kLowestVersion = 100;
constexpr int kHighestVersion = 9999;

std::atomic<int> g_reserved1{0};
std::atomic<int> g_reserved2{0};

struct Names {
    const char* file;
    const char* temp;
    const char* backup;
    const char* damaged;
    const char* numbered; // printf form of the upgrade copy
    int headerSize;       // the bytes every saved file holds, also for an empty tree
};
const Names kColumns = {"columns.dat",     "columnstemp.dat", "columns.bak",
                        "columns.damaged", "columns%d.dat",   16};
const Names kMemories = {"memories.dat",     "memoriestemp.dat", "memories.bak",
                         "memories.damaged", "memories%d.dat",   12};

// Main files that are not a whole tree file but could not be moved aside: the next save must
// not rotate them into the backup, which may be the last whole copy.
std::mutex g_untrustedLock;
std::set<std::string> g_untrusted;

void SetTrusted(const std::string& path, bool trusted) {
    std::lock_guard<std::mutex> lock(g_untrustedLock);
    if (trusted)
        g_untrusted.erase(path);
    else
        g_untrusted.insert(path);
}

bool IsTrusted(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_untrustedLock);
    return g_untrusted.count(path) == 0;
}

// Main files whose last load found them (or their backup) unreadable: saving over them would
// put the empty tree in place of the one the user has.
std::set<std::string> g_held;

void SetHeld(const std::string& path, bool held) {
    std::lock_guard<std::mutex> lock(g_untrustedLock);
    if (held)
        g_held.insert(path);
    else
        g_held.erase(path);
}

bool IsHeld(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_untrustedLock);
    return g_held.count(path) != 0;
}

enum class FileRead {
    Blocked,    // exists, but could not be opened or read: nothing can be said of it
    Unreadable, // missing, or no tree file: nothing was read
    Damaged,    // read up to damage (or its header is cut short): it yielded less than it holds
    Whole,
};

// Reads one tree file: sets the archive version, makes the upgrade copy and hands the archive
// to the body reader.
FileRead ReadTreeFile(const std::string& folder, const std::string& path, const Names& names,
                      CTreeFileLoad& result, const std::function<void(CArchive&)>& readBody) {
    CFileArchiveStream stream;
    if (!stream.OpenForReading(path))
        return PathExists(path) ? FileRead::Blocked : FileRead::Unreadable;
    CArchive ar(stream, CArchive::Loading);
    if (ar.Remaining() < 8)
        return FileRead::Unreadable;
    std::int32_t major = -1;
    std::int32_t minor = -1;
    try {
        major = ar.ReadInt(-1);
        minor = ar.ReadInt(-1);
    } catch (const CArchiveExeption&) {
        // The file ended under the reader: nothing was read.
    }
    if (stream.HasReadError())
        return FileRead::Blocked;
    if (major < 0 || minor < 0 || minor > 99 || major > kHighestVersion / 100)
        return FileRead::Unreadable;
    const int version = major * 100 + minor;
    if (version < kLowestVersion || version > kHighestVersion)
        return FileRead::Unreadable;
    SetArchiveVersion(version);
    result.version = version;
    if (version < ARCHIVE_VERSION_CURRENT) {
        char name[64];
        std::snprintf(name, sizeof name, names.numbered, version);
        result.upgradeCopyFailed = !CSafeFileWriter::CopyFile(path, JoinPath(folder, name));
    }
    // A header cut short holds no list: it would read as an empty tree.
    const bool shortHeader = ar.Remaining() < names.headerSize - 8;
    readBody(ar);
    // A refused read is not damage in the file: what the reader saw is not what it holds.
    if (stream.HasReadError())
        return FileRead::Blocked;
    result.damaged = shortHeader || ar.GetDamageCode() >= 0;
    return result.damaged ? FileRead::Damaged : FileRead::Whole;
}

// Moves a file that did not read whole to the "damaged" name. Left in place, the next save
// would take it for a good file and rotate it into the backup, dropping the backup, which may
// be the last whole copy; two saves later the damaged file itself would be gone.
bool SetAside(const std::string& folder, const std::string& path, const Names& names) {
    const std::string damaged = JoinPath(folder, names.damaged);
    return CSafeFileWriter::MoveFile(path, damaged) || CSafeFileWriter::CopyFile(path, damaged);
}

// readBody adds what it reads to the tree; discard takes it all out again.
CTreeFileLoad LoadTree(const std::string& folder, const Names& names,
                       const std::function<void(CArchive&)>& readBody,
                       const std::function<void()>& discard) {
    CUnbuiltEntry::RegisterMissingKinds();
    const std::string path = JoinPath(folder, names.file);
    const std::string backup = JoinPath(folder, names.backup);
    // Each file is read to its end (and closed) before it is set aside: an open file cannot be
    // renamed on Windows.
    CTreeFileLoad result;
    const FileRead main = ReadTreeFile(folder, path, names, result, readBody);
    if (main == FileRead::Whole) {
        result.status = CTreeFileLoad::Loaded;
        SetTrusted(path, true);
        SetHeld(path, false);
        return result;
    }
    // Anything a refused read added is taken out: the user gets to try again instead.
    auto blocked = [&] {
        discard();
        CTreeFileLoad held;
        held.status = CTreeFileLoad::Unreadable;
        SetHeld(path, true);
        return held;
    };
    if (main == FileRead::Blocked)
        return blocked();
    // The file is missing, no tree file, or yields less than it holds (a save interrupted
    // between its two renames, a disk error): the backup holds the last whole tree.
    if (main == FileRead::Damaged)
        discard();
    CTreeFileLoad fromBackup;
    const FileRead second = ReadTreeFile(folder, backup, names, fromBackup, readBody);
    if (second == FileRead::Blocked)
        return blocked();
    SetHeld(path, false);
    if (second == FileRead::Whole ||
        (second == FileRead::Damaged && main == FileRead::Unreadable)) {
        // A backup damaged part of the way still stays the backup: the next save keeps it, as
        // there is no real file to rotate.
        result = fromBackup;
        result.status = CTreeFileLoad::LoadedBackup;
    } else {
        if (second == FileRead::Damaged)
            discard();
        // Neither file is whole: what the newer one gives before its damage is the most.
        result = CTreeFileLoad();
        if (main == FileRead::Damaged) {
            ReadTreeFile(folder, path, names, result, readBody);
            result.status = CTreeFileLoad::Loaded;
        }
    }
    if (CSafeFileWriter::FileExists(path))
        SetTrusted(path, SetAside(folder, path, names) && !CSafeFileWriter::FileExists(path));
    return result;
}

// The whole file recorded in memory (each column's settings as bytes, its items by
// reference); null when the file's saves are held.
std::unique_ptr<CArchiveRecording> RecordTree(const std::string& folder, const Names& names,
                                              const std::function<void(CArchive&)>& writeBody) {
    if (IsHeld(JoinPath(folder, names.file)))
        return nullptr;
    auto recording = std::make_unique<CArchiveRecording>();
    CArchive ar(*recording);
    ar.WriteInt(kMajor);
    ar.WriteInt(kMinor);
    try {
        writeBody(ar);
    } catch (const CArchiveExeption&) {
        // A record that cannot be written faithfully: the save is refused.
        return nullptr;
    }
    return recording;
}

// Writes a tree file through the temporary file and the backup; `body` puts the tree into the
// archive and throws CArchiveExeption for a record it cannot write faithfully (the save is then
// refused and the file on disk stays as it was).
bool WriteTreeFile(const std::string& folder, const Names& names,
                   const std::function<void(CArchive&)>& body) {
    const std::string path = JoinPath(folder, names.file);
    if (IsHeld(path))
        return false;
    // A file that is no whole tree is replaced, never made the backup.
    CSafeFileWriter writer(path, JoinPath(folder, names.temp),
                           IsTrusted(path) ? JoinPath(folder, names.backup) : std::string());
    if (!writer.Open())
        return false;
    bool ok;
    {
        CArchive ar(writer, CArchive::Storing);
        try {
            body(ar);
            ok = !ar.HasWriteError();
        } catch (const CArchiveExeption&) {
            ok = false;
        }
    }
    if (!writer.Commit(ok))
        return false;
    SetTrusted(path, true);
    return true;
}

bool WriteRecordedTree(const std::string& folder, const Names& names,
                       const CArchiveRecording& recording) {
    // A kept record that no longer stands where it was read refuses the save.
    return WriteTreeFile(folder, names, [&recording](CArchive& ar) { recording.Replay(ar); });
}

// The whole save in one go, straight into the temporary file (the final save at the close,
// the memories): no second copy of the tree in memory. A record that cannot be written
// faithfully (an entry of a kind this build lacks, kept from the file) refuses the save: the
// file on disk keeps it.
bool SaveTree(const std::string& folder, const Names& names,
              const std::function<void(CArchive&)>& writeBody) {
    return WriteTreeFile(folder, names, [&writeBody](CArchive& ar) {
        ar.WriteInt(kMajor);
        ar.WriteInt(kMinor);
        writeBody(ar);
    });
}

void StoreColumnsBody(CColumnTree& tree, CArchive& ar) {
    int first = 0, second = 0;
    GetColumnsReservedWords(first, second);
    ar.WriteInt(first);
    ar.WriteInt(second);
    tree.StoreArchive(ar);
}

// Deletes the entries a failed read added after the first `keep` children.
void DropChildrenAfter(CColumnGroup& root, std::size_t keep) {
    while (root.GetChildren().size() > keep) {
        CTreeEntry* last = root.GetChildren().back();
        root.RemoveChild(last);
        delete last;
    }
}

} // namespace

bool ColumnsSaveHeld(const std::string& folder) {
    return IsHeld(JoinPath(folder, kColumns.file));
}

bool MemoriesSaveHeld(const std::string& folder) {
    return IsHeld(JoinPath(folder, kMemories.file));
}

void GetColumnsReservedWords(int& first, int& second) {
    first = g_reserved1.load();
    second = g_reserved2.load();
}

void SetColumnsReservedWords(int first, int second) {
    g_reserved1.store(first);
    g_reserved2.store(second);
}

CTreeFileLoad LoadColumns(CColumnTree& tree, const std::string& folder) {
    const std::size_t before = tree.GetRoot().GetChildren().size();
    int first = 0, second = 0;
    GetColumnsReservedWords(first, second);
    CTreeFileLoad result = LoadTree(
        folder, kColumns,
        [&tree](CArchive& ar) {
            const std::int32_t first = ar.ReadInt(0);
            const std::int32_t second = ar.ReadInt(0);
            SetColumnsReservedWords(first, second);
            tree.LoadArchive(ar);
        },
        [&tree, before, first, second] {
            DropChildrenAfter(tree.GetRoot(), before);
            SetColumnsReservedWords(first, second);
        });
    if (result.status == CTreeFileLoad::Loaded || result.status == CTreeFileLoad::LoadedBackup) {
        // Aggregate columns take up the items of the columns just read.
        std::vector<CTreeEntry*> columns;
        tree.GetRoot().CollectColumns(columns);
        for (CTreeEntry* column : columns)
            CEventRegistry::Instance().Dispatch(column, CEventRegistry::ItemListRebuilt);
    }
    return result;
}

bool SaveColumns(CColumnTree& tree, const std::string& folder) {
    return SaveTree(folder, kColumns, [&tree](CArchive& ar) { StoreColumnsBody(tree, ar); });
}

std::shared_ptr<const CArchiveRecording> TakeColumnsSnapshot(CColumnTree& tree,
                                                             const std::string& folder) {
    return RecordTree(folder, kColumns, [&tree](CArchive& ar) { StoreColumnsBody(tree, ar); });
}

bool WriteColumnsSnapshot(const CArchiveRecording& snapshot, const std::string& folder) {
    return WriteRecordedTree(folder, kColumns, snapshot);
}

CTreeFileLoad LoadMemories(CColumnGroup& root, const std::string& folder) {
    const std::size_t before = root.GetChildren().size();
    return LoadTree(
        folder, kMemories,
        [&root](CArchive& ar) {
            const int depth = ar.ChunkDepth();
            try {
                std::int32_t count =
                    ar.ReadCount(CColumnTree::kMaxTopLevel, 4 + CArchive::kChunkHeaderSize);
                for (std::int32_t i = 0; i < count; ++i) {
                    const std::int32_t type = ar.ReadInt(-1);
                    // Only groups and memories folders belong in this file.
                    std::unique_ptr<CTreeEntry> entry;
                    if (type == ENTRY_GROUP || type == ENTRY_MEMORY_FOLDER)
                        entry = CEntryFactory::Create(type);
                    if (!entry) {
                        CEntryFactory::SkipRecord(ar, type);
                        continue;
                    }
                    entry->Load(ar);
                    if (type == ENTRY_GROUP)
                        entry->SetViewMode(1);
                    root.AddChild(entry.release());
                }
            } catch (const CArchiveExeption& e) {
                ar.AbandonChunks(depth, e.GetCode());
            }
        },
        [&root, before] { DropChildrenAfter(root, before); });
}

bool SaveMemories(CColumnGroup& root, const std::string& folder) {
    return SaveTree(folder, kMemories, [&root](CArchive& ar) {
        const std::vector<CTreeEntry*>& children = root.GetChildren();
        ar.WriteInt(static_cast<std::int32_t>(children.size()));
        for (CTreeEntry* child : children)
            child->Store(ar);
    });
}
