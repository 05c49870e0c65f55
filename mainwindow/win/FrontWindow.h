#pragma once
// Which window comes forward when the user asks for the program (the tray icon, its menu, a
// click on the new-items window): while a question is open the main window is disabled under
// it, and what comes forward is the question, which must be answered first. A disabled window
// brought forward would take the focus and the keys that belong to the question.
#include <windows.h>

// The dialog of this thread that is in front and takes input, or none.
HWND FrontDialog();

// The open question while there is one (or the main window is disabled), else `frame`.
HWND WindowToBringForward(HWND frame);

// Shows nothing; brings WindowToBringForward(frame) to the foreground.
void BringProgramForward(HWND frame);
