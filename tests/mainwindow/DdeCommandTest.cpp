// The shell's open command: the path up to the first double quote, anything else ignored.
#include "mainwindow/DdeCommand.h"

#include <gtest/gtest.h>

namespace {

TEST(DdeCommand, OpenTakesThePathUpToTheQuote) {
    const struct {
        const char* command;
        bool opens;
        const char* path;
    } cases[] = {
        {"[open(\"C:\\Feeds\\news.clm\")]", true, "C:\\Feeds\\news.clm"},
        {"[open(\"C:\\My Feeds\\a b.clm\")] trailing", true, "C:\\My Feeds\\a b.clm"},
        {"[open(\"\")]", true, ""},
        {"[open(\"no closing quote)]", false, ""},
        {"[open(\"", false, ""},
        {"[OPEN(\"x\")]", false, ""},
        {"[open( \"x\")]", false, ""},
        {"[print(\"x\")]", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        std::string path = "unchanged";
        EXPECT_EQ(ParseDdeOpenCommand(c.command, path), c.opens);
        EXPECT_EQ(path, c.opens ? c.path : "unchanged");
    }
}

// What a second copy hands the running one reads back as the path it was given.
TEST(DdeCommand, MadeCommandGivesItsPathBack) {
    for (const char* given : {"C:\\Feeds\\news.clm", "C:\\My Feeds\\a (b) [c].clm", "x"}) {
        std::string path;
        ASSERT_TRUE(ParseDdeOpenCommand(MakeDdeOpenCommand(given), path)) << given;
        EXPECT_EQ(path, given);
    }
}

} // namespace
