/*
 * Walks the .ico files of the cache folder, adds each icon that loads to the image list, and maps
 * its file name to the new index.
 */
#include "mainwindow/win/FaviconCache.h"

#include "foundation/FileFinder.h"

void LoadFaviconCache(FaviconMap& map, HIMAGELIST images, const std::string& dataFolder) {
    if (!images)
        return;
    const std::string folder = dataFolder + "\\IconCache\\";
    CFileFinder finder(folder + "*.ico");
    while (finder.FindNext()) {
        if (finder.IsFolder())
            continue;
        const std::string path = folder + finder.GetFileName();
        const HICON icon = static_cast<HICON>(
            LoadImageA(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
        if (!icon)
            continue;
        const int index = ImageList_AddIcon(images, icon);
        // The image list keeps its own copy of the icon, so the loaded handle is freed at once.
        DestroyIcon(icon);
        if (index >= 0)
            map.emplace(finder.GetFileName(), index);
    }
}
