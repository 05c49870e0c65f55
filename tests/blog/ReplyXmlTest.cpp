// Reply items read back by a namespace-aware XML reader (Python's xml.etree): whatever the
// item's title and the typed fields hold, control characters included, the service gets a
// well-formed item whose prefixes are declared and whose texts are the ones sent.
#include "blog/ReplyItem.h"

#include "tests/support/TestSupport.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

#ifndef _WIN32
// Each byte becomes two lowercase hex digits, high half first, so 0x0A gives "0a". An empty string
// gives "-" so that an empty field still fills one space-separated slot in the expected line.
std::string Hex(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out.empty() ? "-" : out;
}

// Runs the command through the shell and collects its standard output until end of stream. If
// popen fails, the returned text starts with "cannot run", which then fails the line comparisons.
// The exit status from pclose is not checked.
std::string RunCommand(const std::string& command) {
    std::string text;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return "cannot run " + command;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, n);
    ::pclose(pipe);
    return text;
}

// Every item is written to a file first, and all files go to one interpreter run. That run must
// print one line per file, in case order: "ok" and the hex of title, author, creator, link and
// description. The expected reads drop control bytes other than tab and newline, read CR LF as LF,
// and drop noncharacters while keeping the replacement character.
TEST(ReplyXml, EveryReplyReadsBackAsSent) {
    struct Case {
        const char* name;
        std::string title;
        ReplyFields fields;
        // What a reader finds: title, author, creator, link, description.
        std::vector<std::string> read;
    } const cases[] = {
        {"plain",
         "T & U",
         {"Ann", "a@x", "http://x/?a=1&b=2", "1 < 2"},
         {"RE: T & U", "a@x", "Ann", "http://x/?a=1&b=2", "1 < 2"}},
        {"no name", "Title", {"", "a@x", "", "c"}, {"RE: Title", "a@x", "", "", "c"}},
        {"name alone",
         "",
         {"Zo\xC3\xA9 <admin>", "", "", ""},
         {"", "", "Zo\xC3\xA9 <admin>", "", ""}},
        {"control bytes in the title",
         "Bell\x07 and \x1B[0m nul\x01",
         {"Ann", "", "", "x"},
         {"RE: Bell and [0m nul", "", "Ann", "", "x"}},
        {"control bytes in every field",
         "T",
         {"A\x02nn", "a\x0B@x", "http://x/\x1F", "line one\r\nline\ttwo\x0C"},
         {"RE: T", "a@x", "Ann", "http://x/", "line one\nline\ttwo"}},
        {"a name of control bytes only",
         "T",
         {"\x01\x02", "", "", "c"},
         {"RE: T", "", "", "", "c"}},
        {"noncharacters",
         "A\xEF\xBF\xBE"
         "B\xEF\xBF\xBF"
         "C\xEF\xBF\xBD",
         {"N\xEF\xBF\xBF", "", "", "d"},
         {"RE: ABC\xEF\xBF\xBD", "", "N", "", "d"}},
        {"quotes and entities",
         "\"q\" 'a' &amp;",
         {"O'Brien & \"Sons\"", "", "", "&lt;"},
         {"RE: \"q\" 'a' &amp;", "", "O'Brien & \"Sons\"", "", "&lt;"}},
    };
    TestSupport::TempDir dir;
    std::vector<std::string> paths;
    // Uses /usr/bin/python3 when present, otherwise whatever python3 the shell finds. Single
    // quotes keep paths with spaces whole.
    std::string command =
        std::string(std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3") +
        " '" + TestSupport::DataPath("blog/read_reply_item.py") + "'";
    for (std::size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const std::string path = dir.File("reply" + std::to_string(i) + ".xml");
        ASSERT_TRUE(TestSupport::WriteFile(path, BuildReplyItem(cases[i].title, cases[i].fields)));
        command += " '" + path + "'";
    }
    // Sending stderr into the same stream makes a Python error appear as the mismatching line.
    std::istringstream lines(RunCommand(command + " 2>&1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string line;
        // Fewer lines than cases stops the test here, since the reader stopped early.
        ASSERT_TRUE(std::getline(lines, line));
        std::string expected = "ok";
        for (const std::string& text : c.read)
            expected += " " + Hex(text);
        EXPECT_EQ(expected, line) << BuildReplyItem(c.title, c.fields);
    }
}
#endif

} // namespace
