/*
 * Keeps each command's enable and check state with a changed flag that the setters raise only on a
 * real change.
 */
#include "framework/CommandStateTable.h"

void CCommandStateTable::Add(int id) {
    // emplace keeps an existing entry; a new one starts changed, so the first pass sends it.
    m_states.emplace(id, Entry());
}

void CCommandStateTable::Enable(int id, bool enabled) {
    auto it = m_states.find(id);
    if (it != m_states.end() && it->second.state.enabled != enabled) {
        it->second.state.enabled = enabled;
        it->second.changed = true;
    }
}

void CCommandStateTable::SetCheck(int id, bool checked) {
    auto it = m_states.find(id);
    if (it != m_states.end() && it->second.state.checked != checked) {
        it->second.state.checked = checked;
        it->second.changed = true;
    }
}

CCommandStateTable::State CCommandStateTable::Get(int id) const {
    auto it = m_states.find(id);
    // An unknown id reads as enabled and unchecked.
    return it == m_states.end() ? State() : it->second.state;
}

void CCommandStateTable::MarkAllChanged() {
    for (auto& entry : m_states)
        entry.second.changed = true;
}

bool CCommandStateTable::HasChanges() const {
    for (const auto& entry : m_states) {
        if (entry.second.changed)
            return true;
    }
    return false;
}
