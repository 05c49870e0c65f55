#include "columns/TreeFiles.h"

#include "columns/ColumnTree.h"
#include "columns/EntryFactory.h"
#include "columns/SafeFileWriter.h"
#include "columns/UnbuiltEntry.h"
#include "foundation/Archive.h"
#include "foundation/EventRegistry.h"
#include "foundation/FileArchiveStream.h"

#include <atomic>
#include <cstdio>
#include <functional>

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
};
const Names kColumns = {"columns.dat", "columnstemp.dat", "columns.bak", "columns.damaged",
                        "columns%d.dat"};
const Names kMemories = {"memories.dat", "memoriestemp.dat", "memories.bak", "memories.damaged",
                         "memories%d.dat"};

// Reads one file whose header is whole: sets the archive version, makes the upgrade copy and
// hands the archive to the body reader. False when the file cannot be opened or its header
// is not one.
bool ReadTreeFile(const std::string& folder, const std::string& path, const Names& names,
                  CTreeFileLoad& result, const std::function<void(CArchive&)>& readBody) {
    CFileArchiveStream stream;
    if (!stream.OpenForReading(path))
        return false;
    CArchive ar(stream, CArchive::Loading);
    if (ar.Remaining() < 8)
        return false;
    const std::int32_t major = ar.ReadInt(-1);
    const std::int32_t minor = ar.ReadInt(-1);
    if (major < 0 || minor < 0 || minor > 99 || major > kHighestVersion / 100)
        return false;
    const int version = major * 100 + minor;
    if (version < kLowestVersion || version > kHighestVersion)
        return false;
    SetArchiveVersion(version);
    result.version = version;
    if (version < ARCHIVE_VERSION_CURRENT) {
        char name[64];
        std::snprintf(name, sizeof name, names.numbered, version);
        result.upgradeCopyFailed = !CSafeFileWriter::CopyFile(path, JoinPath(folder, name));
    }
    readBody(ar);
    if (ar.GetDamageCode() >= 0)
        result.damaged = true;
    return true;
}

// Moves a file that did not read whole to the "damaged" name. Left in place, the next save
// would take it for a good file and rotate it into the backup, dropping the backup, which may
// be the last whole copy; two saves later the damaged file itself would be gone.
void SetAside(const std::string& folder, const std::string& path, const Names& names) {
    const std::string damaged = JoinPath(folder, names.damaged);
    if (!CSafeFileWriter::MoveFile(path, damaged))
        CSafeFileWriter::CopyFile(path, damaged);
}

CTreeFileLoad LoadTree(const std::string& folder, const Names& names,
                       const std::function<void(CArchive&)>& readBody) {
    CUnbuiltEntry::RegisterMissingKinds();
    CTreeFileLoad result;
    const std::string path = JoinPath(folder, names.file);
    // The file is read to its end (and closed) before it is set aside: an open file cannot be
    // renamed on Windows.
    if (ReadTreeFile(folder, path, names, result, readBody)) {
        result.status = CTreeFileLoad::Loaded;
        if (result.damaged)
            SetAside(folder, path, names);
        return result;
    }
    // The file is missing or is no tree file: a save interrupted between its two renames
    // leaves the last good tree in the backup.
    const std::string backup = JoinPath(folder, names.backup);
    if (ReadTreeFile(folder, backup, names, result, readBody)) {
        result.status = CTreeFileLoad::LoadedBackup;
        // A backup damaged part of the way still stays the backup: the next save keeps it,
        // as there is no real file to rotate.
    }
    if (CSafeFileWriter::FileExists(path))
        SetAside(folder, path, names);
    return result;
}

bool SaveTree(const std::string& folder, const Names& names,
              const std::function<void(CArchive&)>& writeBody) {
    CSafeFileWriter writer(JoinPath(folder, names.file), JoinPath(folder, names.temp),
                           JoinPath(folder, names.backup));
    if (!writer.Open())
        return false;
    bool ok;
    {
        CArchive ar(writer, CArchive::Storing);
        ar.WriteInt(kMajor);
        ar.WriteInt(kMinor);
        writeBody(ar);
        ok = !ar.HasWriteError();
    }
    return writer.Commit(ok);
}

} // namespace

void GetColumnsReservedWords(int& first, int& second) {
    first = g_reserved1.load();
    second = g_reserved2.load();
}

void SetColumnsReservedWords(int first, int second) {
    g_reserved1.store(first);
    g_reserved2.store(second);
}

CTreeFileLoad LoadColumns(CColumnTree& tree, const std::string& folder) {
    CTreeFileLoad result = LoadTree(folder, kColumns, [&tree](CArchive& ar) {
        const std::int32_t first = ar.ReadInt(0);
        const std::int32_t second = ar.ReadInt(0);
        SetColumnsReservedWords(first, second);
        tree.LoadArchive(ar);
    });
    if (result.status != CTreeFileLoad::Missing) {
        // Aggregate columns take up the items of the columns just read.
        std::vector<CTreeEntry*> columns;
        tree.GetRoot().CollectColumns(columns);
        for (CTreeEntry* column : columns)
            CEventRegistry::Instance().Dispatch(column, CEventRegistry::ItemListRebuilt);
    }
    return result;
}

bool SaveColumns(CColumnTree& tree, const std::string& folder) {
    return SaveTree(folder, kColumns, [&tree](CArchive& ar) {
        int first = 0, second = 0;
        GetColumnsReservedWords(first, second);
        ar.WriteInt(first);
        ar.WriteInt(second);
        tree.StoreArchive(ar);
    });
}

CTreeFileLoad LoadMemories(CColumnGroup& root, const std::string& folder) {
    return LoadTree(folder, kMemories, [&root](CArchive& ar) {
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
    });
}

bool SaveMemories(CColumnGroup& root, const std::string& folder) {
    return SaveTree(folder, kMemories, [&root](CArchive& ar) {
        const std::vector<CTreeEntry*>& children = root.GetChildren();
        ar.WriteInt(static_cast<std::int32_t>(children.size()));
        for (CTreeEntry* child : children)
            child->Store(ar);
    });
}
