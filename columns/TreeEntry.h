#pragma once
// Everything in the feed tree and the memories tree: groups, memories folders and the column
// kinds. An entry's archive record is its type code (written by Store) followed by one chunk
// holding the common entry fields, then the fields each level of the class adds.
#include <cstdint>
#include <mutex>
#include <string>

class CArchive;
class CFeedItem;
class CItemBase;
class CItemEventLists;

// Archive type codes of the entry kinds.
enum EntryType : std::int32_t {
    ENTRY_GROUP = 0,
    ENTRY_OLD_COLUMN_A = 1, // older column records, read through and dropped
    ENTRY_WEB_COLUMN = 2,
    ENTRY_OLD_COLUMN_B = 3,
    ENTRY_RSS_COLUMN = 5,
    ENTRY_MEMORY_FOLDER = 6,
    ENTRY_SCRIPT_COLUMN = 8,
    ENTRY_AGGREGATE_COLUMN = 16,
    ENTRY_PLUGIN_COLUMN = 18,
};

class CTreeEntry {
public:
    // Every entry is on the list of live entries from construction to destruction.
    CTreeEntry();
    virtual ~CTreeEntry();
    CTreeEntry(const CTreeEntry&) = delete;
    CTreeEntry& operator=(const CTreeEntry&) = delete;

    // Raises max to this entry's id (and its children's) unless the id is -1.
    virtual void UpdateMaxId(std::uint32_t& max) const;
    virtual CTreeEntry* FindById(std::int32_t id);
    virtual void WriteXml(std::string& out, int indent) const = 0;
    virtual std::int32_t GetType() const = 0;
    virtual std::string GetTitle() const { return GetOwnTitle(); }
    // The record's fields (inside the chunk that Load and Store open). Overrides call their
    // base first, so the common fields come first.
    virtual void Serialize(CArchive& ar);
    // Reads the record: one chunk, whatever of it the reader does not know is skipped.
    virtual void Load(CArchive& ar);
    // Writes the type code, then the record in its chunk.
    virtual void Store(CArchive& ar);
    virtual void WriteOpml(std::string& out, int indent) const = 0;
    virtual void Accept(CItemEventLists& lists) = 0;
    virtual int GetUnreadCount() const = 0;
    virtual int GetItemCount() const = 0;
    virtual bool IsUpdating() const = 0;
    // Whether the entry holds the record (a feed item or a web record), by identity.
    virtual bool HasItem(const CItemBase* item) const = 0;
    virtual void DeleteAllItems() = 0;
    virtual void OnHint(int hint) = 0;

    // A column's update worker names it after its feed while the views read the title, so
    // the title is handed out as a copy under its own lock.
    void SetTitle(const std::string& title);
    std::string GetOwnTitle() const;
    std::int32_t GetId() const { return m_id; }
    void SetId(std::int32_t id) { m_id = id; }
    bool IsExpanded() const { return m_expanded; }
    void SetExpanded(bool on) { m_expanded = on; }
    CTreeEntry* GetParent() const { return m_parent; }
    void SetParent(CTreeEntry* parent) { m_parent = parent; }
    std::int32_t GetViewMode() const { return m_viewMode; }
    void SetViewMode(std::int32_t mode) { m_viewMode = mode; }

protected:
    // Copies title, id, expanded and view mode (the common part of a record).
    void CopyEntryFrom(const CTreeEntry& other);
    // id, title, expanded (and the fields of records before version 140, dropped).
    void SerializeCommon(CArchive& ar);

private:
    mutable std::mutex m_titleLock;
    std::string m_title;
    std::int32_t m_id = -1;
    bool m_expanded = true;
    CTreeEntry* m_parent = nullptr;
    std::int32_t m_viewMode = 2;
};
