// The ".clm" file type's keys: what each holds, and that a key the registry refuses skips only
// the keys below it.
#include "mainwindow/FileTypeKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kProgId = "Tarnwick.Glimmerpost.ColumnFile";

TEST(FileTypeKeys, KeysAndValues) {
    const std::vector<FileTypeKey> keys = ColumnFileTypeKeys("C:\\Program Files\\gp.exe");
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys[0].path, ".clm");
    EXPECT_EQ(keys[0].value, kProgId);
    EXPECT_EQ(keys[1].path, kProgId);
    EXPECT_EQ(keys[1].value, "Web Feed File");
    EXPECT_EQ(keys[2].value, "C:\\Program Files\\gp.exe /dde");
    EXPECT_EQ(keys[3].value, "[open(\"%1\")]");
    EXPECT_EQ(keys[4].path, kProgId + "\\DefaultIcon");
    // The program's own icon is the first (and only application) icon: index 0.
    EXPECT_EQ(keys[4].value, "C:\\Program Files\\gp.exe,0");
}

TEST(FileTypeKeys, AFailingKeySkipsOnlyTheKeysBelowIt) {
    const std::vector<FileTypeKey> keys = ColumnFileTypeKeys("gp.exe");
    const struct {
        std::set<std::string> refused;
        std::vector<std::string> written;
    } cases[] = {
        // The extension's key refused: the ProgID and its keys are written all the same.
        {{".clm"},
         {kProgId, kProgId + "\\Shell\\Open\\Command", kProgId + "\\Shell\\Open\\ddeexec",
          kProgId + "\\DefaultIcon"}},
        // The ProgID refused: nothing below it is tried.
        {{kProgId}, {".clm"}},
        {{kProgId + "\\Shell\\Open\\Command"},
         {".clm", kProgId, kProgId + "\\Shell\\Open\\ddeexec", kProgId + "\\DefaultIcon"}},
        {{},
         {".clm", kProgId, kProgId + "\\Shell\\Open\\Command", kProgId + "\\Shell\\Open\\ddeexec",
          kProgId + "\\DefaultIcon"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> tried;
        std::vector<std::string> written;
        const int count = WriteFileTypeKeys(keys, [&](const FileTypeKey& key) {
            tried.push_back(key.path);
            if (c.refused.count(key.path))
                return false;
            written.push_back(key.path);
            return true;
        });
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(count, static_cast<int>(c.written.size()));
        for (const std::string& path : tried)
            EXPECT_TRUE(c.refused.count(path) ||
                        std::find(written.begin(), written.end(), path) != written.end())
                << path;
    }
}

} // namespace
