// The keyboard help page made by the build beside the program lists every key of the
// program's accelerator tables with the command it runs, and nothing else.
#include "foundation/Environment.h"
#include "resources/MainFrameIds.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

constexpr int kBlogEditorTable = 415;
// The flags an accelerator table keeps for a key (the end mark of the resource aside).
constexpr BYTE kKeyFlags = FVIRTKEY | FSHIFT | FCONTROL | FALT;

std::string Row(int table, const ACCEL& accel) {
    return "data-table=\"" + std::to_string(table) + "\" data-id=\"" + std::to_string(accel.cmd) +
           "\" data-key=\"" + std::to_string(accel.key) + "\" data-flags=\"" +
           std::to_string(accel.fVirt & kKeyFlags) + "\"";
}

std::vector<ACCEL> LoadTable(int id) {
    HACCEL table = ::LoadAcceleratorsA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
    if (!table)
        return {};
    std::vector<ACCEL> keys(static_cast<size_t>(::CopyAcceleratorTableA(table, nullptr, 0)));
    ::CopyAcceleratorTableA(table, keys.data(), static_cast<int>(keys.size()));
    ::DestroyAcceleratorTable(table);
    return keys;
}

size_t CountRows(const std::string& page, int table) {
    const std::string mark = "data-table=\"" + std::to_string(table) + "\"";
    size_t count = 0;
    for (size_t at = page.find(mark); at != std::string::npos; at = page.find(mark, at + 1))
        ++count;
    return count;
}

} // namespace

TEST(KeyboardPageTest, ListsEveryKeyOfBothTablesWithItsCommand) {
    const std::string page = TestSupport::ReadFile(GetModuleFolder() + "keyboard.html");
    ASSERT_FALSE(page.empty());

    const std::vector<ACCEL> main = LoadTable(IDR_MAINFRAME);
    ASSERT_GE(main.size(), 40u);
    for (const ACCEL& key : main)
        EXPECT_NE(std::string::npos, page.find(Row(IDR_MAINFRAME, key)))
            << "key " << key.key << " for command " << key.cmd << " is missing";
    EXPECT_EQ(main.size(), CountRows(page, IDR_MAINFRAME));

    // The blog editor's table: from the resources once they hold it, else its two keys.
    std::vector<ACCEL> blog = LoadTable(kBlogEditorTable);
    if (blog.empty())
        blog = {{FVIRTKEY | FCONTROL, 'C', 33054}, {FVIRTKEY | FCONTROL, 'F', 33056}};
    for (const ACCEL& key : blog)
        EXPECT_NE(std::string::npos, page.find(Row(kBlogEditorTable, key))) << key.cmd;
    EXPECT_EQ(blog.size(), CountRows(page, kBlogEditorTable));

    // The keys as a reader sees them, with a command text.
    for (const char* row : {"<td class=\"key\">Ctrl+N</td><td>New RSS or Atom feed</td>",
                            "<td class=\"key\">Shift+F5</td><td>Update all feeds</td>",
                            "<td class=\"key\">Ctrl+Alt+M</td>",
                            "<td class=\"key\">Ctrl+Shift+F</td><td>Find items</td>",
                            "<td class=\"key\">Num Del</td>"})
        EXPECT_NE(std::string::npos, page.find(row)) << row;
}
