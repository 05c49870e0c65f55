#pragma once
// The enable and check state of commands, set by the handlers whenever they like and pushed
// to the menus and toolbars in one idle pass. Only commands whose state changed since the
// last pass are handed out, so an idle pass over an unchanged frame touches no control.
#include <map>

class CCommandStateTable {
public:
    struct State {
        bool enabled = true;
        bool checked = false;
    };

    // Commands the table keeps; a command never added is ignored by the setters.
    void Add(int id);
    bool Contains(int id) const { return m_states.count(id) != 0; }

    void Enable(int id, bool enabled);
    void SetCheck(int id, bool checked);
    State Get(int id) const;

    // Hands every changed command to `apply(id, state)` and forgets the changes.
    template <class Apply> void TakeChanges(Apply apply) {
        for (auto& [id, entry] : m_states) {
            if (entry.changed) {
                entry.changed = false;
                apply(id, entry.state);
            }
        }
    }
    // A new menu or toolbar knows nothing yet: the next pass sends it everything.
    void MarkAllChanged();
    bool HasChanges() const;

private:
    struct Entry {
        State state;
        bool changed = true;
    };
    std::map<int, Entry> m_states;
};
