#pragma once
// An entry of a kind this build reads no fields of (its class is not part of the program yet).
// Saving the tree must not lose it, so it keeps the record's bytes as they were read, from a
// file of any version: the common part (id, title, expanded) is read so that ids stay unique
// and the entry shows its title; the rest is kept whole, with the archive version it was read
// at and the file offset it stood at.
//
// The kept bytes are written back unchanged, which is faithful only when
// - they are of a layout the current version reads the same way (version 211 or later: what
//   version 212 added to any record are fields at its end, which a reader then defaults), and
// - they land at the file offset they were read from: a nested chunk's header names its own
//   position, and without the kind's layout nobody can tell which kept bytes are such headers.
// Otherwise Store raises CArchiveExeption (Unwritable) and the save of that file is refused,
// leaving the file on disk as it was: the save fails rather than drop or garble the entry.
//
// The entry behaves as an idle column that never updates, holds no items and writes no XML
// or OPML, so code that treats every non-group entry as a column stays safe.
#include "columns/Column.h"

#include <memory>
#include <string>

class CUnbuiltEntry : public CColumn {
public:
    // The oldest archive version whose records read as current records of every kind.
    static constexpr int kOldestCurrentLayout = 211;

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
    bool HasItem(const CItemBase*) const override { return false; }
    void Update() override {}
    void CancelUpdate() override {}
    bool IsUpdateDue(UnixTime32) const override { return false; }
    bool CanUpdate() const override { return false; }

    // The kept bytes after the common part and the version they were read at (for tests).
    std::size_t KeptBytes() const { return m_rest.size(); }
    int KeptVersion() const { return m_version; }

private:
    std::int32_t m_type;
    bool m_commonRead = false;
    std::string m_rest;
    int m_version = 0;
    std::int64_t m_restOffset = 0;
};
