/*
 * Checks two readers of a command line against tables: ParseCommandLine's three switch flags and
 * CommandLineFile's file argument. As the cases show, a switch needs a leading "/" or "-", matches
 * its whole name in any case, and counts wherever it stands among other words. The file is the
 * first argument that is not a switch. Quotes let it hold spaces, and an unquoted path keeps its
 * inner spaces up to a following switch.
 */
#include "mainwindow/CommandLine.h"

#include <gtest/gtest.h>

// "/dde" is a switch but sets none of the three flags, "/RegServerX" fails the whole-name match,
// and "/ -" is bare marks with no name.
TEST(CommandLine, Switches) {
    struct Case {
        const char* line;
        bool reg, unreg, com;
    } cases[] = {
        {"", false, false, false},
        {"/RegServer", true, false, false},
        {"-regserver", true, false, false},
        {"  /UNREGSERVER  ", false, true, false},
        {"-Embedding", false, false, true},
        {"/automation", false, false, true},
        {"RegServer", false, false, false},           // no mark: not a switch
        {"/dde", false, false, false},                // the file association's switch
        {"C:\\feeds\\news.clm", false, false, false}, // a file name
        {"/RegServerX", false, false, false},
        {"/ -", false, false, false},
        {"x /dde -Embedding", false, false, true},
    };
    for (const Case& c : cases) {
        CommandLineSwitches s = ParseCommandLine(c.line);
        EXPECT_EQ(s.regServer, c.reg) << c.line;
        EXPECT_EQ(s.unregServer, c.unreg) << c.line;
        EXPECT_EQ(s.startedByCom, c.com) << c.line;
    }
}

// "Open with" starts the program with the file, quoted or not; switches are not files.
TEST(CommandLine, FileOfOpenWith) {
    // An empty quoted pair is passed over to reach "relative.clm", and a quote that never closes
    // runs to the end of the line. Leading and trailing blanks are trimmed.
    const struct {
        const char* line;
        const char* file;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"/dde", ""},
        {"-Embedding /dde", ""},
        {"\"C:\\My Feeds\\news.clm\"", "C:\\My Feeds\\news.clm"},
        {"/dde \"C:\\a b\\c.clm\" -x", "C:\\a b\\c.clm"},
        {"C:\\feeds\\news.clm", "C:\\feeds\\news.clm"},
        {"  C:\\My Feeds\\news.clm  ", "C:\\My Feeds\\news.clm"},
        {"C:\\My Feeds\\news.clm /dde", "C:\\My Feeds\\news.clm"},
        {"\"\" relative.clm", "relative.clm"},
        {"\"C:\\no closing quote.clm", "C:\\no closing quote.clm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandLineFile(c.line), c.file) << c.line;
}
