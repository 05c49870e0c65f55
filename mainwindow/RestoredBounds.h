#pragma once
// What a restart takes back from the settings, kept usable: a splitter position that would
// leave either pane too small to work in (a pane dragged shut, a position saved while the
// window was minimised or hidden in the tray), and a window placement that is minimised,
// tiny or mostly off the screen. Portable.
#include "mainwindow/WindowPlacementText.h"

// The smallest extent a restored pane gets: a sixth of the room, at least 100 pixels, but
// never more than half of it.
int LeastRestoredPane(int room);

// The saved position (the first pane's extent) inside a window `extent` pixels long with a
// bar of `barWidth`: both panes keep LeastRestoredPane of the room. A window without a size
// yet keeps the saved position.
int RestoredSplitterPos(int saved, int extent, int barWidth);

// The area a restored window may take (the screen, or all screens).
struct PlacementArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The saved placement as it is shown again: normal or maximised (never minimised or hidden),
// its normal rectangle at least 400 by 300 pixels, no larger than the area, and moved into
// the area.
WindowPlacementValues RestoredPlacement(const WindowPlacementValues& saved,
                                        const PlacementArea& area);
