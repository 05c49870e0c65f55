#pragma once
// The site icons the update jobs saved in "<data folder>\IconCache\*.ico", loaded into an
// image list at start-up (the feeds tree's), each remembered in the icon map.
#include "mainwindow/FaviconMap.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

// Every file that loads as an icon at the system's default icon size is appended to the list
// and mapped to its index (an entry already in the map stays); files that do not load use no
// index. A missing folder loads nothing.
void LoadFaviconCache(FaviconMap& map, HIMAGELIST images, const std::string& dataFolder);
