// The page view's pattern debugger: each step finds the next literal piece after the last,
// the pieces start again after the last one, a missing piece leaves the place, Reset starts
// over, and patterns in error (or without literals) are reported.
#include "dialogs/PatternDebugger.h"

#include <gtest/gtest.h>

TEST(PatternDebugger, StepsThroughThePiecesOfEachRecord) {
    const std::string page = "<li><b>one</b></li><li><b>two</b></li>";
    CPatternDebugger debugger;
    const struct {
        const char* piece;
        std::size_t at;
    } steps[] = {{"<li><b>", 0}, {"</b></li>", 10}, {"<li><b>", 19}, {"</b></li>", 29}};
    for (const auto& s : steps) {
        ASSERT_EQ(debugger.Step(page, "<li><b>{t}</b></li>", 135), CPatternDebugger::Found);
        EXPECT_EQ(debugger.Piece(), s.piece);
        EXPECT_EQ(debugger.At(), s.at);
        EXPECT_EQ(debugger.End(), s.at + std::string(s.piece).size());
    }
    // No third record: the place stays where it was.
    EXPECT_EQ(debugger.Step(page, "<li><b>{t}</b></li>", 135), CPatternDebugger::NotFound);
    EXPECT_EQ(debugger.End(), page.size());
    debugger.Reset();
    ASSERT_EQ(debugger.Step(page, "<LI><B>{t}</B></LI>", 135), CPatternDebugger::Found);
    EXPECT_EQ(debugger.At(), 0u);
    // The older syntax and the skip.
    debugger.Reset();
    ASSERT_EQ(debugger.Step(page, "{<li>}{<b>}{%t}{</b>}", 100), CPatternDebugger::Found);
    EXPECT_EQ(debugger.Piece(), "<li>");
    ASSERT_EQ(debugger.Step(page, "{<li>}{<b>}{%t}{</b>}", 100), CPatternDebugger::Found);
    EXPECT_EQ(debugger.Piece(), "<b>");
    EXPECT_EQ(debugger.At(), 4u);

    for (const char* bad : {"", "{t}", "<li>{t", "{<li>}{%t}{</b>"})
        EXPECT_EQ(CPatternDebugger().Step(
                      page, bad, std::string(bad).find('%') == std::string::npos ? 135 : 100),
                  CPatternDebugger::PatternError)
            << bad;
}
