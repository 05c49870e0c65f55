/*
 * Keeps a tree group's children as raw pointers it owns, in display order. Most queries walk the
 * tree recursively and step into a child as a group only when its type is ENTRY_GROUP. Storing
 * writes the child count, then each child's record. Loading builds children through the entry
 * factory and stops at the first damaged record.
 */
#include "columns/ColumnGroup.h"

#include "columns/EntryFactory.h"
#include "columns/ItemEventLists.h"
#include "columns/IndentedText.h"
#include "foundation/Archive.h"
#include "foundation/XmlTextTools.h"

#include <algorithm>
#include <cstring>

CColumnGroup::~CColumnGroup() {
    DeleteChildren();
}

void CColumnGroup::UpdateMaxId(std::uint32_t& max) const {
    CTreeEntry::UpdateMaxId(max);
    for (const CTreeEntry* child : m_children)
        child->UpdateMaxId(max);
}

// Depth-first, with the group itself checked before its children: the first entry with a matching
// id wins.
CTreeEntry* CColumnGroup::FindById(std::int32_t id) {
    if (GetId() == id)
        return this;
    for (CTreeEntry* child : m_children) {
        if (CTreeEntry* found = child->FindById(id))
            return found;
    }
    return nullptr;
}

void CColumnGroup::WriteXml(std::string& out, int indent) const {
    AppendIndentedLine(out, indent,
                       std::string("<group expanded='") + (IsExpanded() ? "true" : "false") + "'>");
    AppendIndentedLine(out, indent + 1, "<title>" + XML::UrlEncode(GetOwnTitle()) + "</title>");
    for (const CTreeEntry* child : m_children) {
        // Script columns depend on the local script files, so column files leave them out.
        if (child->GetType() != ENTRY_SCRIPT_COLUMN)
            child->WriteXml(out, indent + 1);
    }
    AppendIndentedLine(out, indent, "</group>");
}

void CColumnGroup::WriteOpml(std::string& out, int indent) const {
    // A group whose id is -1 writes no outline element of its own. Its children are still written
    // one level deeper.
    const bool outline = GetId() != -1;
    if (outline)
        AppendIndentedLine(out, indent,
                           "<outline title=\"" + XML::EscapeXmlAttribute(GetOwnTitle()) + "\">");
    for (const CTreeEntry* child : m_children)
        child->WriteOpml(out, indent + 1);
    if (outline)
        AppendIndentedLine(out, indent, "</outline>");
}

void CColumnGroup::Accept(CItemEventLists& lists) {
    lists.Offer(CItemEventLists::GROUPS, this);
    for (CTreeEntry* child : m_children)
        child->Accept(lists);
}

int CColumnGroup::GetUnreadCount() const {
    int sum = 0;
    for (const CTreeEntry* child : m_children)
        sum += child->GetUnreadCount();
    return sum;
}

int CColumnGroup::GetItemCount() const {
    int sum = 0;
    for (const CTreeEntry* child : m_children)
        sum += child->GetItemCount();
    return sum;
}

bool CColumnGroup::IsUpdating() const {
    return std::any_of(m_children.begin(), m_children.end(),
                       [](const CTreeEntry* c) { return c->IsUpdating(); });
}

void CColumnGroup::DeleteAllItems() {
    for (CTreeEntry* child : m_children)
        child->DeleteAllItems();
}

int CColumnGroup::IndexOf(const CTreeEntry* entry) const {
    auto it = std::find(m_children.begin(), m_children.end(), entry);
    return it == m_children.end() ? -1 : static_cast<int>(it - m_children.begin());
}

void CColumnGroup::AddChild(CTreeEntry* entry) {
    if (!entry)
        return;
    // There is no check for duplicates. An entry added twice sits in the list twice and would be
    // deleted twice.
    m_children.push_back(entry);
    entry->SetParent(this);
}

bool CColumnGroup::InsertChild(CTreeEntry* entry, CTreeEntry* before) {
    if (!entry || entry == before)
        return false;
    // A null or absent `before` puts the entry at the end.
    int at = IndexOf(before);
    if (at < 0)
        m_children.push_back(entry);
    else
        m_children.insert(m_children.begin() + at, entry);
    entry->SetParent(this);
    return true;
}

bool CColumnGroup::MoveChild(CTreeEntry* child, CTreeEntry* before) {
    if (!child || child == before)
        return false;
    // Only a child already in this group can be moved, and its parent stays as it is.
    int from = IndexOf(child);
    if (from < 0)
        return false;
    m_children.erase(m_children.begin() + from);
    // The index of `before` is looked up again after the erase, because the erase shifts later
    // children down by one. Example: [A,B,C], moving A before C: from=0, the list becomes [B,C],
    // at=1, and the result is [B,A,C]. An absent `before` puts the child first, where InsertChild
    // would append it.
    int at = IndexOf(before);
    m_children.insert(m_children.begin() + (at < 0 ? 0 : at), child);
    return true;
}

void CColumnGroup::RemoveChild(CTreeEntry* entry) {
    int at = IndexOf(entry);
    // The entry's parent pointer is left as it was.
    if (at >= 0)
        m_children.erase(m_children.begin() + at);
}

void CColumnGroup::ReplaceChild(CTreeEntry* oldEntry, CTreeEntry* newEntry) {
    int at = IndexOf(oldEntry);
    // The old entry keeps its parent pointer and its id; nothing deletes it here.
    if (at < 0 || !newEntry)
        return;
    newEntry->SetId(oldEntry->GetId());
    newEntry->SetParent(this);
    m_children[static_cast<std::size_t>(at)] = newEntry;
}

CTreeEntry* CColumnGroup::GetNextChild(CTreeEntry* child) const {
    // A null child gives the first child. The last child, or one not in this group, gives null.
    if (!child)
        return m_children.empty() ? nullptr : m_children.front();
    int at = IndexOf(child);
    if (at < 0 || at + 1 >= static_cast<int>(m_children.size()))
        return nullptr;
    return m_children[static_cast<std::size_t>(at + 1)];
}

void CColumnGroup::DeleteChildren() {
    // The list is emptied before any child is deleted, so while a child's destructor runs, this
    // group no longer holds a pointer to it.
    std::vector<CTreeEntry*> doomed;
    doomed.swap(m_children);
    for (CTreeEntry* child : doomed)
        delete child;
}

bool CColumnGroup::Contains(const CTreeEntry* entry) const {
    for (const CTreeEntry* child : m_children) {
        if (child == entry)
            return true;
        // The search steps only into children typed ENTRY_GROUP.
        if (child->GetType() == ENTRY_GROUP &&
            static_cast<const CColumnGroup*>(child)->Contains(entry))
            return true;
    }
    return false;
}

void CColumnGroup::CollectColumns(std::vector<CTreeEntry*>& out) const {
    for (CTreeEntry* child : m_children) {
        if (child->GetType() == ENTRY_GROUP)
            static_cast<const CColumnGroup*>(child)->CollectColumns(out);
        else
            out.push_back(child);
    }
}

void CColumnGroup::CollectColumnsOfType(std::int32_t type, std::vector<CTreeEntry*>& out) const {
    for (CTreeEntry* child : m_children) {
        if (child->GetType() == ENTRY_GROUP)
            static_cast<const CColumnGroup*>(child)->CollectColumnsOfType(type, out);
        else if (child->GetType() == type)
            out.push_back(child);
    }
}

void CColumnGroup::CollectGroups(std::vector<CColumnGroup*>& out) const {
    for (CTreeEntry* child : m_children) {
        if (child->GetType() == ENTRY_GROUP) {
            auto* group = static_cast<CColumnGroup*>(child);
            // Recursing before the push puts nested groups ahead of the group that holds them.
            // Example: with G1 holding G2, the result is [G2, G1].
            group->CollectGroups(out);
            out.push_back(group);
        }
    }
}

void CColumnGroup::CollectColumnsSorted(std::vector<CTreeEntry*>& out) const {
    std::vector<CTreeEntry*> groups, columns;
    // Groups themselves are never added to the output; only their columns are.
    for (CTreeEntry* child : m_children)
        (child->GetType() == ENTRY_GROUP ? groups : columns).push_back(child);
    auto byTitle = [](const CTreeEntry* a, const CTreeEntry* b) {
        std::string ta = a->GetTitle(), tb = b->GetTitle();
        // strcmp compares the titles byte by byte, so case and accents order by code value.
        // stable_sort keeps equal titles in their current order.
        return std::strcmp(ta.c_str(), tb.c_str()) < 0;
    };
    std::stable_sort(groups.begin(), groups.end(), byTitle);
    std::stable_sort(columns.begin(), columns.end(), byTitle);
    // The columns of subgroups, in title order, come before this group's own columns.
    for (CTreeEntry* group : groups)
        static_cast<CColumnGroup*>(group)->CollectColumnsSorted(out);
    out.insert(out.end(), columns.begin(), columns.end());
}

CTreeEntry* CColumnGroup::FindFirstColumn() const {
    for (CTreeEntry* child : m_children) {
        if (child->GetType() != ENTRY_GROUP)
            return child;
        if (CTreeEntry* found = static_cast<const CColumnGroup*>(child)->FindFirstColumn())
            return found;
    }
    return nullptr;
}

void CColumnGroup::Serialize(CArchive& ar) {
    CTreeEntry::Serialize(ar);
    if (ar.IsStoring()) {
        // The count goes first so the loader knows how many records follow.
        ar.WriteInt(static_cast<std::int32_t>(m_children.size()));
        for (CTreeEntry* child : m_children)
            child->Store(ar);
        return;
    }
    // Archives older than version 136 hold a string and an int here, which are read and discarded.
    if (GetArchiveVersion() < 136) {
        ar.ReadString();
        ar.ReadInt();
    }
    // Each child takes at least its type code and a chunk header.
    std::int32_t count = ar.ReadCount(kMaxChildren, 4 + CArchive::kChunkHeaderSize);
    LoadChildren(ar, count);
}

void CColumnGroup::LoadChildren(CArchive& ar, std::int32_t count) {
    // The chunk depth is noted before any child is read, so AbandonChunks can unwind to this level
    // after a failure.
    const int depth = ar.ChunkDepth();
    for (std::int32_t i = 0; i < count; ++i) {
        // If Load throws, the unique_ptr frees the half-read entry.
        std::unique_ptr<CTreeEntry> entry;
        try {
            std::int32_t type = ar.ReadInt(-1);
            entry = CEntryFactory::Create(type);
            if (!entry) {
                // An unknown type code skips that record only, and the rest of the list is still
                // read.
                CEntryFactory::SkipRecord(ar, type);
                continue;
            }
            entry->Load(ar);
        } catch (const CArchiveExeption& e) {
            // Keep the children read so far; the damaged one and the rest are dropped.
            ar.AbandonChunks(depth, e.GetCode());
            return;
        }
        // The group takes ownership only once the record has loaded in full.
        AddChild(entry.release());
    }
}
