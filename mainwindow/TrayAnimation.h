#pragma once
// The frames of the tray icon while updates run: three icons on Windows XP and later, seven
// (drawn for the older shells' colours) before it. A process-wide counter walks them.

// The resting icon: the program's own icon, or the one drawn for the older shells.
int TrayRestingIcon(bool xpOrLater);
// The icon of the frame `counter` counts to (out-of-range counters start again at 0).
int TrayAnimationIcon(bool xpOrLater, int counter);
// The counter after one step: back to 0 once it passes the last frame.
int NextTrayFrame(bool xpOrLater, int counter);
