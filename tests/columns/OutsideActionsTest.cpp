// The question about the actions of columns from a file from outside: every program, file and
// address of the file is in it, however long each one is and however many there are, each long
// one cut in its middle so its start and end stay in view, with their number; a feed's title
// cannot close its quotes early; and a file whose actions are more than one question can show
// is refused with words, nothing of it added.
#include "columns/OutsideActions.h"

#include "columns/ColumnGroup.h"
#include "columns/ColumnSetWriter.h"
#include "columns/ColumnTree.h"
#include "columns/ColumnXmlReader.h"
#include "columns/RssColumn.h"
#include "columns/WebColumn.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Entries = std::vector<std::unique_ptr<CTreeEntry>>;

// The ellipsis of the native build's code page (Windows-1252).
const std::string kEllipsis = "\x85";

struct Recording : CTreeDocumentUi {
    int ShowMessage(const std::string& text, const std::string& caption, unsigned flags) override {
        texts.push_back(text);
        captions.push_back(caption);
        this->flags.push_back(flags);
        return answer;
    }
    int answer = AnswerNo;
    std::vector<std::string> texts;
    std::vector<std::string> captions;
    std::vector<unsigned> flags;
};

// "C:\...": a path of `length` bytes whose start and end differ from its middle.
std::string LongText(const std::string& start, std::size_t length, const std::string& end) {
    return start + std::string(length - start.size() - end.size(), 'm') + end;
}

CRssColumn* Rss(CColumnGroup& group, const std::string& title) {
    auto* column = new CRssColumn;
    column->SetTitle(title);
    column->SetUrl("http://example.invalid/" + std::to_string(group.GetChildren().size()));
    group.AddChild(column);
    return column;
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

struct HostileCase {
    const char* name;
    // Fills the group the file holds.
    void (*fill)(CColumnGroup& group);
    // Lines the question must hold whole, in this order.
    std::vector<std::string> lines;
    int actions;
};

const std::string kMail = LongText("thief", 960, "@evil.example");
const std::string kPath = LongText("C:\\Users\\me\\", 940, "\\important.txt");

std::string ToolPath(int i) {
    return "C:\\Program Files\\Vendor Number " + std::to_string(i) + "\\" + std::string(70, 'd') +
           "\\tool" + std::to_string(i) + ".exe";
}

std::vector<std::string> FortyLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i)
        lines.push_back("Starts the program: " + ToolPath(i) + " (feed \"Feed " +
                        std::to_string(i) + "\")\n");
    return lines;
}

const HostileCase kHostile[] = {
    {"a 960-character address before a program",
     [](CColumnGroup& group) {
         CRssColumn* first = Rss(group, "First");
         first->SetActions(false, false, true, false);
         first->SetMailAddress(kMail);
         CRssColumn* second = Rss(group, "Second");
         second->SetActions(false, true, false, false);
         second->SetProgramPath("C:\\Windows\\System32\\cmd.exe /c echo owned");
     },
     {"Mails its items to: " + kMail.substr(0, 60) + kEllipsis + kMail.substr(900) +
          " (feed \"First\")\n",
      "Starts the program: C:\\Windows\\System32\\cmd.exe /c echo owned (feed \"Second\")\n"},
     2},
    {"a 940-character path before a program",
     [](CColumnGroup& group) {
         CRssColumn* first = Rss(group, "First");
         first->SetActions(true, false, false, false);
         first->SetAutosaveFile(kPath);
         CRssColumn* second = Rss(group, "Second");
         second->SetActions(false, true, false, false);
         second->SetProgramPath("C:\\Windows\\System32\\cmd.exe /c echo owned");
     },
     {"Writes the file: " + kPath.substr(0, 60) + kEllipsis + kPath.substr(880) +
          " (feed \"First\")\n",
      "Starts the program: C:\\Windows\\System32\\cmd.exe /c echo owned (feed \"Second\")\n"},
     2},
    {"forty programs",
     [](CColumnGroup& group) {
         for (int i = 0; i < 40; ++i) {
             CRssColumn* column = Rss(group, "Feed " + std::to_string(i));
             column->SetActions(false, true, false, false);
             column->SetProgramPath(ToolPath(i));
         }
     },
     FortyLines(), 40},
    {"a title with quotes of its own",
     [](CColumnGroup& group) {
         CRssColumn* column = Rss(group, "x\") Starts nothing (feed \"y");
         column->SetActions(false, true, false, false);
         column->SetProgramPath("evil.exe");
     },
     {"Starts the program: evil.exe (feed \"x\"\") Starts nothing (feed \"\"y\")\n"},
     1},
};

class OutsideActionsHostile : public ::testing::TestWithParam<HostileCase> {};

// A column file's group whose first column mailed to a 960-character address, or wrote a
// 940-character path, pushed the next column's program out of the question (every message was
// cut to 1,023 characters); with forty programs only nine were shown, and the closing question
// was lost with them.
TEST_P(OutsideActionsHostile, EveryActionIsInTheQuestionWithTheirNumber) {
    const HostileCase& c = GetParam();
    CColumnXmlReader::Install();
    TestSupport::TempDir dir;
    CColumnGroup group;
    group.SetTitle("From outside");
    c.fill(group);
    const std::string clm = dir.File("hostile.clm");
    // The file's one entry is the group (a column file holds its first entry).
    ASSERT_TRUE(CColumnSetWriter::WriteGroupSet(clm, group));

    Recording ui;
    CColumnTree tree(&ui);
    bool refused = true;
    ASSERT_NE(tree.LoadXmlFile(clm, &refused), nullptr);
    EXPECT_FALSE(refused);
    ASSERT_EQ(ui.texts.size(), 1u);
    const std::string& question = ui.texts[0];
    EXPECT_EQ(ui.flags[0], CTreeDocumentUi::FlagYesNo | CTreeDocumentUi::FlagExclamation |
                               CTreeDocumentUi::FlagDefaultNo);
    // How many first, where it is seen before any scrolling; then every action; then what Yes
    // and No do.
    std::size_t from = question.find(":\n\nActions in all: " + std::to_string(c.actions) + "\n");
    ASSERT_NE(from, std::string::npos) << question;
    for (const std::string& line : c.lines) {
        const std::size_t at = question.find(line, from);
        ASSERT_NE(at, std::string::npos) << line << "\nin\n" << question;
        from = at + line.size();
    }
    EXPECT_NE(
        question.find("\nAllow these actions? With No, the feeds are added without them.", from),
        std::string::npos)
        << question;
    EXPECT_EQ(Count(question, "Starts the program: ") + Count(question, "Writes the file: ") +
                  Count(question, "Mails its items to: "),
              static_cast<std::size_t>(c.actions));
    EXPECT_LE(question.size(), OutsideActions::kQuestionShown);
}

INSTANTIATE_TEST_SUITE_P(Files, OutsideActionsHostile, ::testing::ValuesIn(kHostile),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// More actions than one question can show: nothing is asked (a Yes would allow what nobody
// saw), the user is told how many there were, and nothing of the file is added.
TEST(OutsideActions, AFileWhoseActionsCannotAllBeShownIsRefused) {
    CColumnXmlReader::Install();
    TestSupport::TempDir dir;
    CColumnGroup group;
    group.SetTitle("Too many");
    for (int i = 0; i < 300; ++i) {
        CRssColumn* column = Rss(group, "Feed " + std::to_string(i));
        column->SetActions(false, true, false, false);
        column->SetProgramPath(LongText("C:\\run", 400, ".exe"));
    }
    const std::string clm = dir.File("many.clm");
    // The file's one entry is the group (a column file holds its first entry).
    ASSERT_TRUE(CColumnSetWriter::WriteGroupSet(clm, group));
    const std::string set = dir.File("many.xml");
    ASSERT_TRUE(CColumnSetWriter::WriteGroupSet(set, group));

    Recording ui;
    ui.answer = CTreeDocumentUi::AnswerYes;
    CColumnTree tree(&ui);
    bool refused = false;
    EXPECT_EQ(tree.LoadXmlFile(clm, &refused), nullptr);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(tree.ImportXmlFile(set)); // read, and refused with words
    EXPECT_TRUE(tree.GetRoot().GetChildren().empty());
    ASSERT_EQ(ui.texts.size(), 2u);
    for (std::size_t i = 0; i < ui.texts.size(); ++i) {
        EXPECT_NE(ui.texts[i].find("300 actions"), std::string::npos) << ui.texts[i];
        EXPECT_NE(ui.texts[i].find("Nothing from the file was added."), std::string::npos);
        EXPECT_EQ(ui.flags[i], CTreeDocumentUi::FlagOk | CTreeDocumentUi::FlagExclamation);
        EXPECT_EQ(ui.captions[i], "Notification");
    }
}

TEST(OutsideActions, CutInMiddleKeepsStartAndEnd) {
    struct Cut {
        std::string text;
        std::size_t most;
        std::string ellipsis;
        std::string shown;
    };
    const Cut cuts[] = {
        {"", 4, "...", ""},
        {"abcd", 4, "...", "abcd"},
        {"abcde", 4, "...", "ab...de"},
        {"abcdef", 5, "\x85",
         "abc\x85"
         "ef"},
        {std::string(1000, 'x') + "end", 10, "\x85",
         "xxxxx\x85"
         "xxend"},
    };
    for (const Cut& c : cuts)
        EXPECT_EQ(OutsideActions::CutInMiddle(c.text, c.most, c.ellipsis), c.shown) << c.text;
}

} // namespace
