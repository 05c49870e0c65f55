#pragma once
// The frame's layout: which layout is shown (three panels or newspaper), the split direction
// of the item list and the preview, the view toggles, and the splitter positions they keep
// and give back. The frame applies what this says to its windows; the settings it keeps
// ("twopanemode", "layout", "columntreepos", "columnitemspos", "memories", "descriptions")
// are the settings object's own fields.
#include "columns/Settings.h"

class CFrameLayout {
public:
    enum Mode { NEWSPAPER = 0, THREE_PANEL = 1 };
    // The item list never gets less than this when its position is given back.
    static constexpr int kMinItemsPos = 50;

    struct Panes {
        bool tree = true;       // the feeds tree (with the memories under it)
        bool memories = true;   // the memories tree under the feeds tree
        bool itemList = true;   // three panels only
        bool preview = true;    // three panels only
        bool newspaper = false; // newspaper only
    };

    explicit CFrameLayout(CSettings& settings);
    // The shown layout taken from the settings again (after they were loaded).
    void Reload();

    // The layout shown now; the setting "twopanemode" holds the user's own choice, which an
    // entry with a view mode of its own overrides while it is selected.
    int GetMode() const { return m_mode; }
    bool IsThreePanel() const { return m_mode == THREE_PANEL; }
    // The layout commands: false when the layout already is that one. Leaving the three
    // panels remembers the item list's position (`itemsPosNow`) as "columnitemspos".
    bool SetLayout(int mode, int itemsPosNow);
    // The layout a selected entry asks for (its view mode: 0 newspaper, 1 three panels,
    // anything else the setting): true when the shown layout changes. The setting stays.
    bool FollowEntryViewMode(int viewMode, int itemsPosNow);
    // The item list's position to restore: "columnitemspos", at least kMinItemsPos.
    int ItemsPosToRestore() const;

    bool IsVertical() const { return m_settings.layoutVertical; }
    // Horizontal (false): the item list over the preview; vertical: beside it.
    bool SetVertical(bool vertical);

    bool HidesTreeWhileBrowsing() const { return m_hideTreeWhileBrowsing; }
    void ToggleHideTreeWhileBrowsing() { m_hideTreeWhileBrowsing = !m_hideTreeWhileBrowsing; }
    bool IsBrowserTabCurrent() const { return m_browserTabCurrent; }
    void SetBrowserTabCurrent(bool current) { m_browserTabCurrent = current; }
    void ToggleMemories() { m_settings.memoriesVisible = !m_settings.memoriesVisible; }
    void ToggleDescriptions() { m_settings.descShow = !m_settings.descShow; }

    bool IsPreviewMaximized() const { return m_previewMaximized; }
    // Ignored (false) while a browser tab is current. Turning it on keeps the tree's
    // position and, with three panels, the item list's, so turning it off gives them back.
    bool ToggleMaximizePreview(int treePosNow, int itemsPosNow);
    int SavedTreePos() const { return m_savedTreePos; }
    int SavedItemsPos() const { return m_savedItemsPos; }

    Panes GetPanes() const;

    // The splitters have been given their saved positions in a laid-out window. Until then
    // the positions they report are those of a window not yet sized, and none is kept: an
    // entry with a layout of its own selected while the frame is made leaves the item list's
    // position as the user set it.
    void SetPositionsRestored() { m_positionsRestored = true; }

    // The positions written at close: while the preview is maximised, the ones kept when it
    // was maximised (the collapsed panes have none worth keeping). The item list's only
    // while the three panels are the user's layout and shown.
    void StorePositions(int treePosNow, int itemsPosNow);

private:
    void ShowMode(int mode, int itemsPosNow);

    CSettings& m_settings;
    int m_mode;
    bool m_hideTreeWhileBrowsing = false;
    bool m_browserTabCurrent = false;
    bool m_previewMaximized = false;
    int m_savedTreePos = 0;
    int m_savedItemsPos = 0;
    bool m_positionsRestored = false;
};
