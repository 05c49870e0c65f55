// The icon cache into an image list: good icons get consecutive indexes after the images
// already there, a corrupt file uses none, a missing folder loads nothing, and two columns on
// one host find the same image; the feeds tree loads the cache after its own images and shows
// a column's site icon while the column is idle and its last update went well.
#include "columns/CachePaths.h"
#include "columns/ColumnTree.h"
#include "columns/FeedItem.h"
#include "columns/RssColumn.h"
#include "columns/UpdateResult.h"
#include "mainwindow/TreeItemLook.h"
#include "mainwindow/win/FaviconCache.h"
#include "mainwindow/win/FeedTreeView.h"
#include "tests/controls/win/NotifyRecorder.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>

namespace {

void Put16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}

void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

// A 16x16 32-bit icon of one colour.
std::string IconFile(std::uint32_t bgra) {
    std::string image;
    Put32(image, 40);
    Put32(image, 16);
    Put32(image, 32); // XOR and AND halves
    Put16(image, 1);
    Put16(image, 32);
    for (int i = 0; i < 6; ++i)
        Put32(image, 0);
    for (int i = 0; i < 16 * 16; ++i)
        Put32(image, bgra);
    image.append(16 * 4, '\0');
    std::string file;
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, 1);
    file += static_cast<char>(16);
    file += static_cast<char>(16);
    file += '\0';
    file += '\0';
    Put16(file, 1);
    Put16(file, 32);
    Put32(file, static_cast<std::uint32_t>(image.size()));
    Put32(file, 22);
    return file + image;
}

struct ImageList {
    HIMAGELIST handle = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 4);
    ~ImageList() { ImageList_Destroy(handle); }
};

} // namespace

TEST(FaviconCache, GoodIconsGetConsecutiveIndexes) {
    TestSupport::TempDir dir;
    std::filesystem::create_directories(std::filesystem::u8path(dir.Path()) / "IconCache");
    const std::string folder = dir.Path() + "\\IconCache\\";
    ASSERT_TRUE(TestSupport::WriteFile(folder + "a.example.org.ico", IconFile(0xff2040c0)));
    ASSERT_TRUE(TestSupport::WriteFile(folder + "broken.example.org.ico", "\0\0\1\0garbage"));
    ASSERT_TRUE(TestSupport::WriteFile(folder + "b.example.org.ico", IconFile(0xffc04020)));
    ASSERT_TRUE(TestSupport::WriteFile(folder + "notes.txt", IconFile(0xff000000)));

    ImageList images;
    ASSERT_NE(images.handle, nullptr);
    const HICON first = LoadIcon(nullptr, IDI_APPLICATION);
    ASSERT_EQ(ImageList_AddIcon(images.handle, first), 0);

    FaviconMap map;
    LoadFaviconCache(map, images.handle, dir.Path());
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(ImageList_GetImageCount(images.handle), 3);
    const std::set<int> indexes = {FindFaviconImage("a.example.org.ico", map),
                                   FindFaviconImage("b.example.org.ico", map)};
    EXPECT_EQ(indexes, (std::set<int>{1, 2}));
    EXPECT_EQ(FindFaviconImage("broken.example.org.ico", map), -1);
    EXPECT_EQ(FindFaviconImage("notes.txt", map), -1);

    // Two feeds on one host share the icon file and its image.
    SetCacheDataFolder(dir.Path());
    CRssColumn one, two;
    one.SetUrl("http://a.example.org/feed.xml");
    two.SetUrl("https://a.example.org/other/atom?x=1");
    EXPECT_EQ(one.GetFaviconUrl(), "a.example.org.ico");
    EXPECT_EQ(two.GetFaviconUrl(), one.GetFaviconUrl());
    EXPECT_EQ(one.GetIconPath(), folder + "a.example.org.ico");
    EXPECT_EQ(FindFaviconImage(two.GetFaviconUrl(), map),
              FindFaviconImage("a.example.org.ico", map));
}

TEST(FaviconCache, MissingOrEmptyFolderLoadsNothing) {
    TestSupport::TempDir dir;
    ImageList images;
    FaviconMap map;
    LoadFaviconCache(map, images.handle, dir.Path());
    EXPECT_TRUE(map.empty());
    std::filesystem::create_directories(std::filesystem::u8path(dir.Path()) / "IconCache");
    LoadFaviconCache(map, images.handle, dir.Path());
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(ImageList_GetImageCount(images.handle), 0);
    EXPECT_EQ(FindFaviconImage("a.example.org.ico", map), -1);
}

TEST(FaviconCache, FeedsTreeShowsTheSiteIconOfAnIdleColumn) {
    TestSupport::TempDir dir;
    std::filesystem::create_directories(std::filesystem::u8path(dir.Path()) / "IconCache");
    ASSERT_TRUE(TestSupport::WriteFile(dir.Path() + "\\IconCache\\a.example.org.ico",
                                       IconFile(0xff2040c0)));
    SetCacheDataFolder(dir.Path());
    CColumnTree document;
    auto* withIcon = new CRssColumn;
    withIcon->SetId(1);
    withIcon->SetUrl("http://a.example.org/feed.xml");
    document.GetRoot().AddChild(withIcon);
    auto* without = new CRssColumn;
    without->SetId(2);
    without->SetUrl("http://b.example.org/feed.xml");
    document.GetRoot().AddChild(without);

    CNotifyRecorder owner;
    ASSERT_TRUE(owner.CreateHidden(300, 300));
    CFeedTreeView view;
    ASSERT_TRUE(view.Create(owner, owner, &document));
    view.Fill();
    const int icon = FindFaviconImage("a.example.org.ico", view.GetFavicons());
    // After the strip of the tree images.
    EXPECT_GT(icon, TREE_IMAGE_AGGREGATE);
    EXPECT_EQ(ImageList_GetImageCount(view.GetImageList()), icon + 1);
    auto imageOf = [&](const CTreeEntry* entry) {
        TVITEMA tv = {};
        tv.mask = TVIF_IMAGE | TVIF_HANDLE;
        tv.hItem = view.ItemOf(entry);
        ::SendMessageA(view.GetTreeCtrl(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
        return tv.iImage;
    };
    EXPECT_EQ(imageOf(withIcon), icon);
    EXPECT_EQ(imageOf(without), TREE_IMAGE_RSS);
    // The view refreshes state changes on a message it posts to itself, or on a timer when it
    // refreshed a moment ago.
    auto pump = [&view] {
        const DWORD start = ::GetTickCount();
        do {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessageA(&msg);
            if (!view.HasMarkedEntries())
                return;
            ::Sleep(5);
        } while (::GetTickCount() - start < 3000);
    };
    // Busy or failed, the column shows its state instead.
    withIcon->SetUpdateState(CColumn::QUEUED);
    view.OnEntryHint(23, withIcon);
    pump();
    EXPECT_EQ(imageOf(withIcon), TREE_IMAGE_RSS_BUSY);
    withIcon->SetUpdateState(CColumn::IDLE);
    withIcon->SetLastResult(ResultNotFound);
    withIcon->SetError(true);
    view.OnEntryHint(25, withIcon);
    pump();
    EXPECT_EQ(imageOf(withIcon), TREE_IMAGE_RSS_FAILED);
    owner.DestroyWindow();
}
