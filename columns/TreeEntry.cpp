/*
 * Base of every tree entry. It registers each entry with CEntryLifetime for its whole life, keeps
 * the title under its own lock, and reads and writes the common part of a record.
 */
#include "columns/TreeEntry.h"

#include "columns/EntryLifetime.h"
#include "foundation/Archive.h"

CTreeEntry::CTreeEntry() {
    CEntryLifetime::Born(this);
}

CTreeEntry::~CTreeEntry() {
    CEntryLifetime::Died(this);
}

void CTreeEntry::UpdateMaxId(std::uint32_t& max) const {
    if (m_id != -1 && static_cast<std::uint32_t>(m_id) > max)
        max = static_cast<std::uint32_t>(m_id);
}

CTreeEntry* CTreeEntry::FindById(std::int32_t id) {
    return m_id == id ? this : nullptr;
}

void CTreeEntry::SetTitle(const std::string& title) {
    std::lock_guard<std::mutex> lock(m_titleLock);
    m_title = title;
}

std::string CTreeEntry::GetOwnTitle() const {
    std::lock_guard<std::mutex> lock(m_titleLock);
    return m_title;
}

void CTreeEntry::Serialize(CArchive& ar) {
    SerializeCommon(ar);
}

void CTreeEntry::Load(CArchive& ar) {
    ar.BeginChunk();
    Serialize(ar);
    ar.EndChunk();
}

void CTreeEntry::Store(CArchive& ar) {
    // The type code stands before the chunk, so Load expects its caller to have read it already.
    ar.WriteInt(GetType());
    ar.BeginChunk();
    Serialize(ar);
    ar.EndChunk();
}

void CTreeEntry::SerializeCommon(CArchive& ar) {
    ar.Int(m_id);
    // The title goes through the archive as a copy and is set back only when loading, so the lock
    // is not held during archive input or output.
    std::string title = GetOwnTitle();
    ar.String(title);
    if (ar.IsLoading())
        SetTitle(title);
    ar.Bool(m_expanded);
    // Records before version 140 hold one byte and four strings more after the expanded flag; they
    // are read and dropped.
    if (ar.IsLoading() && GetArchiveVersion() < 140) {
        ar.ReadByte();
        for (int i = 0; i < 4; ++i)
            ar.ReadString();
    }
}

void CTreeEntry::CopyEntryFrom(const CTreeEntry& other) {
    if (&other == this)
        return;
    SetTitle(other.GetOwnTitle());
    m_id = other.m_id;
    m_expanded = other.m_expanded;
    m_viewMode = other.m_viewMode;
}
