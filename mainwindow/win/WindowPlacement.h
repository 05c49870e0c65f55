#pragma once
// The saved placement text of a Win32 placement record (mainwindow/WindowPlacementText.h
// holds the text itself).
#include "mainwindow/RestoredBounds.h"
#include "mainwindow/WindowPlacementText.h"

#include <windows.h>

#include <string>

std::string WindowPlacementToString(const WINDOWPLACEMENT& placement);
// The record's length is set; false leaves the record as it was.
bool WindowPlacementFromString(const std::string& text, WINDOWPLACEMENT& placement);
// The window's placement as the settings keep it for the next start (never minimised);
// empty when the placement cannot be read.
std::string SavedWindowPlacement(HWND window);
// The saved placement as a restart shows it on this desktop (mainwindow/RestoredBounds.h):
// normal or maximised, of a usable size, on the screens.
WINDOWPLACEMENT RestoredWindowPlacement(const WINDOWPLACEMENT& saved);
