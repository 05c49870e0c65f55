#pragma once
// Which image of the feeds tree's image list holds which cached site icon: icon file name (as
// the file system lists it in the "IconCache" folder) to image index.
#include <map>
#include <string>

using FaviconMap = std::map<std::string, int>;

// The image index of an icon file name, or -1 when the name is not in the map.
int FindFaviconImage(const std::string& name, const FaviconMap& map);
