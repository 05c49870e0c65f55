#pragma once
// When the scheduler writes the tree files. Ticks are milliseconds of a wrapping 32-bit clock
// (GetTickCount), so every elapsed time is an unsigned difference.
//
// "columns.dat" is written every 300 s, and sooner after a change, whether or not updates are
// queued or running: the save stores each column under its job's lock, so it takes a whole
// copy while the downloads go on and waits at most for a merge.
// - A change the user makes to the tree (an entry added, deleted, moved, renamed or edited, a
//   list imported) is saved once the tree has been quiet for kSoonDelay. Changes that come in
//   a burst (an import of a thousand feeds, a group deleted with its feeds) each push the save
//   back and cost one save.
// - Marks on items (read, unread, flagged, kept, deleted, cleared) are saved kSoonDelay after
//   the first one not yet saved, but never sooner than kMarksGap after the previous save: a
//   reader going through items one by one costs one save of the whole tree in kMarksGap, and
//   loses at most that much at a crash.
// "memories.dat" (small, and changed only by the user) is written once the memories have been
// quiet for kSoonDelay.
#include <cstdint>

class CPeriodicSave {
public:
    static constexpr std::uint32_t kInterval = 300000;
    static constexpr std::uint32_t kSoonDelay = 2000;
    static constexpr std::uint32_t kMarksGap = 15000;

    // What Tick asks to be written (bits).
    enum Files { None = 0, Columns = 1, Memories = 2 };

    // Called every scheduler tick: the files to write now.
    int Tick(std::uint32_t now);
    // The user changed the feed tree at `now`.
    void TreeChanged(std::uint32_t now);
    // The user changed the marks of items of the feed tree at `now`.
    void MarksChanged(std::uint32_t now);
    // The user changed the memories (an entry, or the items stored in a folder) at `now`.
    void MemoriesChanged(std::uint32_t now);

    // A change of the feed tree (or its marks) waits to be written.
    bool IsSavePending() const { return m_changed || m_marked; }
    bool IsMemoriesSavePending() const { return m_memoriesChanged; }

private:
    bool m_started = false;
    std::uint32_t m_lastSave = 0;
    bool m_changed = false;
    std::uint32_t m_lastChange = 0;
    bool m_marked = false;
    std::uint32_t m_firstMark = 0;
    bool m_memoriesChanged = false;
    std::uint32_t m_lastMemoriesChange = 0;
};
