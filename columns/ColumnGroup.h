#pragma once
// A group of the feed or memories tree: owns its children, in display order.
#include "columns/TreeEntry.h"

#include <memory>
#include <vector>

class CColumnGroup : public CTreeEntry {
public:
    static constexpr std::int32_t kMaxChildren = 10000;

    CColumnGroup() = default;
    ~CColumnGroup() override;

    void UpdateMaxId(std::uint32_t& max) const override;
    CTreeEntry* FindById(std::int32_t id) override;
    void WriteXml(std::string& out, int indent) const override;
    std::int32_t GetType() const override { return ENTRY_GROUP; }
    void Serialize(CArchive& ar) override;
    void WriteOpml(std::string& out, int indent) const override;
    void Accept(CItemEventLists& lists) override;
    int GetUnreadCount() const override;
    int GetItemCount() const override;
    bool IsUpdating() const override;
    bool HasItem(const CItemBase*) const override { return false; }
    void DeleteAllItems() override;
    void OnHint(int) override {}

    const std::vector<CTreeEntry*>& GetChildren() const { return m_children; }
    // The group takes ownership of entries it is given.
    void AddChild(CTreeEntry* entry);
    bool InsertChild(CTreeEntry* entry, CTreeEntry* before);
    bool MoveChild(CTreeEntry* child, CTreeEntry* before);
    // Takes the entry out; the caller owns it again.
    void RemoveChild(CTreeEntry* entry);
    // The new entry takes the old one's id and place; the old one is handed back to the caller.
    void ReplaceChild(CTreeEntry* oldEntry, CTreeEntry* newEntry);
    CTreeEntry* GetNextChild(CTreeEntry* child) const;
    void DeleteChildren();
    bool Contains(const CTreeEntry* entry) const;

    void CollectColumns(std::vector<CTreeEntry*>& out) const;
    void CollectColumnsOfType(std::int32_t type, std::vector<CTreeEntry*>& out) const;
    // Every group below, children before their parent.
    void CollectGroups(std::vector<CColumnGroup*>& out) const;
    void CollectColumnsSorted(std::vector<CTreeEntry*>& out) const;
    CTreeEntry* FindFirstColumn() const;

    // Reads a list of entries (type code and record each) into this group, as many as count.
    // Damage in one record drops it and the rest of the list; what was read before stays.
    void LoadChildren(CArchive& ar, std::int32_t count);

private:
    int IndexOf(const CTreeEntry* entry) const;

    std::vector<CTreeEntry*> m_children;
};
