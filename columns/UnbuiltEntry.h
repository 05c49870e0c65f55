#pragma once
// An entry of a kind this build reads no fields of (its class is not part of the program yet).
// Saving the tree must not lose it, so it keeps the record's bytes as they were read and
// writes them back: the common part (id, title, expanded) is read so that ids stay unique and
// the entry shows its title; the rest is kept whole. Nested chunks inside the kept bytes are
// found when the record is read and written again through the archive, so their headers name
// the places they stand at in the new file.
//
// Only records of the current archive version are kept: an older record would be misread as
// a current one once written into a current file. Such records are skipped when read; the
// loader has already copied the older file to a numbered backup.
//
// The entry behaves as an idle column that never updates, holds no items and writes no XML
// or OPML, so code that treats every non-group entry as a column stays safe.
#include "columns/Column.h"

#include <memory>
#include <string>
#include <vector>

class CUnbuiltEntry : public CColumn {
public:
    explicit CUnbuiltEntry(std::int32_t type) : m_type(type) {}

    // Fills the factory's empty places for the kinds of the tree files (web, RSS, memories
    // folder, script, aggregate and plug-in entries); kinds already registered stay as they
    // are. Called before a tree file is read.
    static void RegisterMissingKinds();
    static bool IsUnbuilt(const CTreeEntry* entry);

    std::int32_t GetType() const override { return m_type; }
    void Load(CArchive& ar) override;
    void Store(CArchive& ar) override;
    void WriteXml(std::string&, int) const override {}
    void WriteOpml(std::string&, int) const override {}
    void Accept(CItemEventLists&) override {}
    int GetUnreadCount() const override { return 0; }
    int GetItemCount() const override { return 0; }
    int GetNewCount() const override { return 0; }
    bool HasItem(const CFeedItem*) const override { return false; }
    void Update() override {}
    void CancelUpdate() override {}
    bool IsUpdateDue(UnixTime32) const override { return false; }
    bool CanUpdate() const override { return false; }

    // The kept bytes after the common part (for tests).
    std::size_t KeptBytes() const { return m_rest.size(); }

private:
    struct Chunk {
        std::size_t begin; // header position inside m_rest
        std::size_t end;   // one past the chunk's last byte
        std::vector<Chunk> inner;
    };
    // Nesting deeper than this is kept as plain bytes (no record of the program nests so far).
    static constexpr int kMaxDepth = 64;
    static void FindChunks(const std::string& bytes, std::int64_t base, std::size_t from,
                           std::size_t to, std::vector<Chunk>& out, int depth);
    void WriteBytes(CArchive& ar, std::size_t from, std::size_t to,
                    const std::vector<Chunk>& chunks) const;

    std::int32_t m_type;
    bool m_commonRead = false;
    std::string m_rest;
    std::vector<Chunk> m_chunks;
};
