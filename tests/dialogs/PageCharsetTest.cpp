#include "dialogs/PageCharset.h"

#include "columns/WebColumn.h"

#include <gtest/gtest.h>

namespace {

CharsetKind Baltic() {
    return CharsetCp1257;
}

// The display code page is one no column names below, so that taking it shows.
class PageCharset : public ::testing::Test {
protected:
    void SetUp() override { m_saved = SetDisplayCharsetSource(Baltic); }
    void TearDown() override { SetDisplayCharsetSource(m_saved); }
    DisplayCharsetSource m_saved = nullptr;
};

TEST_F(PageCharset, TheCodePageTheDownloadLeftThePageIn) {
    const std::string ascii = "<p>plain</p>";
    const std::string utf8 = "<p>\xD0\x9F\xD1\x80\xD0\xB8</p>"; // "При"
    const std::string cp1251 = "<p>\xCF\xF0\xE8</p>";           // "При", not UTF-8
    const struct {
        int charset;
        bool local;
        const std::string& page;
        CharsetKind expected;
    } cases[] = {
        {0, false, ascii, CharsetCp1257},  {0, false, cp1251, CharsetCp1257},
        {0, false, utf8, CharsetUtf8}, // labelled otherwise, so not converted
        {0, true, utf8, CharsetUtf8},      {0, true, cp1251, CharsetCp1257},
        {1, false, utf8, CharsetCp1252}, // the column's own code page wins
        {2, false, cp1251, CharsetCp1251}, {2, true, cp1251, CharsetCp1251},
        {3, false, cp1251, CharsetCp1251}, // converted from KOI8-R by the download
        {3, true, cp1251, CharsetKoi8r},   // a local file is read as it lies
        {4, false, cp1251, CharsetCp1257}, // converted to the display code page
        {4, true, utf8, CharsetUtf8},      {5, false, ascii, CharsetCp1250},
        {6, false, ascii, CharsetCp1250},  {6, true, ascii, CharsetIso88592},
        {7, false, ascii, CharsetCp1252},  {8, false, ascii, CharsetCp1257},
        {9, false, ascii, CharsetCp1256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "charset " << c.charset << " local " << c.local);
        CWebColumn column;
        column.SetCharset(c.charset);
        column.SetLocalFile(c.local);
        EXPECT_EQ(ColumnPageCharset(&column, c.page), c.expected);
    }
    EXPECT_EQ(ColumnPageCharset(nullptr, cp1251), CharsetCp1257);
    EXPECT_EQ(ColumnPageCharset(nullptr, utf8), CharsetUtf8);
}

} // namespace
