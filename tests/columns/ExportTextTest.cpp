// The OPML exports (the whole tree and one group) under every encoding setting: titles with
// control bytes, bytes the code page leaves undefined, non-Latin letters and markup give a
// file that xmllint and Python's xml.etree read, whose titles are the titles as shown (controls
// left out, undefined bytes as U+FFFD).
#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "foundation/Charset.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

// Each value is stored in g_Settings.encoding in turn, and GetDisplayCharset then gives the code
// page the titles are read in.
const int kEncodings[] = {0, 1, 2, 3, 5, 8, 9};

// Titles as the feeds tree holds them: bytes of the display code page.
std::vector<std::string> Titles() {
    // Holds every byte from 0x80 to 0xFF once (128 bytes), so one title covers the code page's
    // whole upper half, defined or not.
    std::string upper;
    for (int c = 0x80; c <= 0xFF; ++c)
        upper += static_cast<char>(c);
    // The second title is built with an explicit length of 16 so its zero byte stays inside the
    // string instead of ending it.
    return {
        std::string("Bell\x01 and\x1B esc\x7F, tab\there, line\nbreak\r"),
        std::string("Zero\x00 and \x08 back", 16),
        upper,
        "\x81\x83\x88\x8A\x8D\x8F\x90\x98\x9A\x9D\xA1\xA5 undefined somewhere",
        "\xC0\xE0\xCF\xEF\xDF\xFF letters & <b> \"quoted\"",
    };
}

// What a reader must find: the code page's characters, controls other than tab, LF and CR
// left out.
std::string Expected(const std::string& title, CharsetKind kind) {
    // Keeps bytes from 0x20 up, 0x7F included, plus tab, LF and CR; "Bell\x01 and" becomes "Bell
    // and".
    std::string kept;
    for (char c : title) {
        // The cast matters: as a plain char, bytes 0x80 to 0xFF would be negative and fail the
        // 0x20 test.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 || c == '\t' || c == '\n' || c == '\r')
            kept += c;
    }
    // Conversion comes after filtering, so only the kept code-page bytes are mapped to UTF-8.
    return CodePageToUtf8(kept, kind);
}

// Two lowercase digits per byte, so "A\n" gives "410a"; an empty string gives "-" so it still
// yields a visible line.
std::string Hex(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out.empty() ? "-" : out;
}

#ifndef _WIN32
std::string Write(const TestSupport::TempDir& dir, const std::string& name,
                  const std::string& text) {
    const std::string path = dir.File(name);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out) {
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    return path;
}

// Reads the command's output in 4096-byte blocks and appends "exit N" on a nonzero status, so an
// empty result means success with no output, which the xmllint checks rely on.
std::string RunCommand(const std::string& command) {
    std::string text;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return "cannot run " + command;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, n);
    const int status = ::pclose(pipe);
    if (status != 0)
        text += "\nexit " + std::to_string(status);
    return text;
}

// Prefers /usr/bin/python3 when it exists, otherwise leaves the lookup to PATH.
std::string Python() {
    return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// Titles as xml.etree reads them, one hex line per outline.
std::vector<std::string> EtreeTitles(const std::string& path) {
    // Paths are single-quoted for the shell, and 2>&1 folds the script's errors into the lines, so
    // a failure shows up as a mismatch.
    std::istringstream in(RunCommand(Python() + " '" +
                                     TestSupport::DataPath("columns/read_opml_titles.py") + "' '" +
                                     path + "' 2>&1"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
#endif

class ExportText : public ::testing::Test {
protected:
    void SetUp() override {
        CRssColumn::RegisterKind();
        // The test changes the global encoding setting; saving it here lets TearDown put it back
        // for later tests.
        m_encoding = g_Settings.encoding;
    }
    void TearDown() override { g_Settings.encoding = m_encoding; }

    int m_encoding = 0;
};

} // namespace

TEST_F(ExportText, EveryOpmlExportReadsBackInEveryCodePage) {
    const std::vector<std::string> titles = Titles();
    TestSupport::TempDir dir;
    for (int encoding : kEncodings) {
        g_Settings.encoding = encoding;
        const CharsetKind shown = GetDisplayCharset();
        SCOPED_TRACE("encoding " + std::to_string(encoding));

        CColumnTree tree;
        auto* group = new CColumnGroup;
        group->SetId(1);
        group->SetTitle(titles[0]);
        tree.GetRoot().AddChild(group);
        // The whole-tree list starts with the group's own title (titles[0]), then one line per
        // column in the order they were added.
        std::vector<std::string> expected = {Hex(Expected(titles[0], shown))};
        for (std::size_t i = 0; i < titles.size(); ++i) {
            auto* column = new CRssColumn;
            column->SetId(static_cast<std::int32_t>(10 + i));
            column->SetTitle(titles[i]);
            column->SetUrl("http://example.org/feed?a=1&b=" + std::to_string(i));
            group->AddChild(column);
            expected.push_back(Hex(Expected(titles[i], shown)));
        }
        std::vector<CTreeEntry*> columns;
        group->CollectColumns(columns);

        const std::string whole = tree.MakeOpml();
        const std::string one = CColumnTree::MakeGroupOpml(columns);
        // Both exports must be valid UTF-8 with no raw control byte but LF and tab, so a title's
        // CR, which Expected keeps, must reach the file in some other form than the raw byte.
        for (const std::string* text : {&whole, &one}) {
            EXPECT_TRUE(IsValidUtf8(*text)) << *text;
            for (unsigned char c : *text)
                ASSERT_FALSE(c < 0x20 && c != '\n' && c != '\t') << "raw control " << int(c) << "\n"
                                                                 << *text;
        }
        // The group export names no windows-125x encoding, whatever code page the setting picks.
        EXPECT_EQ(one.find("windows-125"), std::string::npos) << one;

#ifndef _WIN32
        const std::string wholePath =
            Write(dir, "tree" + std::to_string(encoding) + ".opml", whole);
        const std::string groupPath = Write(dir, "group" + std::to_string(encoding) + ".opml", one);
        // xmllint is optional and runs only when found, while the xml.etree check runs on every
        // non-Windows build.
        if (std::system("command -v xmllint >/dev/null 2>&1") == 0) {
            EXPECT_EQ(RunCommand("xmllint --noout '" + wholePath + "' 2>&1"), "");
            EXPECT_EQ(RunCommand("xmllint --noout '" + groupPath + "' 2>&1"), "");
        }
        EXPECT_EQ(EtreeTitles(wholePath), expected);
        // The group export holds only the columns, so its expected lines drop the group's title at
        // the front.
        const std::vector<std::string> groupExpected(expected.begin() + 1, expected.end());
        EXPECT_EQ(EtreeTitles(groupPath), groupExpected);
#else
        (void)dir;
#endif
    }
}
