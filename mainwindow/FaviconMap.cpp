/*
 * Looks an icon file name up in the map, with -1 for an unknown name.
 */
#include "mainwindow/FaviconMap.h"

int FindFaviconImage(const std::string& name, const FaviconMap& map) {
    const auto found = map.find(name);
    return found == map.end() ? -1 : found->second;
}
