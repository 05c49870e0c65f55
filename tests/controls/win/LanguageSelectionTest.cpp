// The start-up language choice: the setting and the system's locale pick the language file
// under the program folder; a missing or damaged file leaves the built-in texts; the common
// texts are kept after the choice.
#include "controls/win/LanguageSelection.h"
#include "controls/win/LanguageTable.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {
const char kRussianFile[] = R"(<?xml version="1.0" encoding="windows-1251"?>
<language>
  <strings>
    <string value="523" text="%CE%CA"/>
    <string value="528" text="%26%C4%E0"/>
    <string value="513" text=""/>
  </strings>
</language>
)";

class CLanguageSelectionTest : public ::testing::Test {
protected:
    // SetUp clears the shared table so no earlier test's texts leak in. It saves the thread locale
    // because InitLanguage changes it, and it points the program folder, with its trailing
    // backslash, at a temporary directory whose localization subfolder receives the language file.
    void SetUp() override {
        CLanguageTable::Instance().Clear();
        m_locale = ::GetThreadLocale();
        ::CreateDirectoryA(m_dir.File("localization").c_str(), nullptr);
        m_system.programFolder = m_dir.Path() + "\\";
        // With both locales at 1033, the automatic choice loads nothing unless a case changes
        // them.
        m_system.userLocale = 1033;
        m_system.systemLanguage = 1033;
    }
    // Resetting the table, the global common texts and the thread locale lets every later test
    // start from the built-in texts.
    void TearDown() override {
        CLanguageTable::Instance().Clear();
        g_CommonTexts = CommonTexts();
        ::SetThreadLocale(m_locale);
    }
    // ASSERT_TRUE in a void helper returns only from the helper, so the calling test keeps running
    // after a failed write.
    void WriteLanguageFile(const std::string& text) {
        ASSERT_TRUE(
            TestSupport::WriteFile(m_dir.File("localization/glimmerpost.russian.xml"), text));
    }

    TestSupport::TempDir m_dir;
    LanguageSystem m_system;
    LCID m_locale = 0;
};
} // namespace

// In these cases an automatic or empty setting loads the file when either locale is 1049, and
// "russian" loads it whatever the locales. The name is matched case-sensitively, so "Russian"
// loads nothing; "english" and "german" load nothing even with 1049 locales.
TEST_F(CLanguageSelectionTest, SettingAndSystemLocaleChooseTheFile) {
    struct Case {
        const char* setting;
        LCID userLocale;
        LANGID systemLanguage;
        bool loaded;
    } const cases[] = {
        {"automatic", 1049, 1033, true},  {"automatic", 1033, 1049, true},
        {"automatic", 1033, 1033, false}, {"", 1049, 1033, true},
        {"", 1033, 1033, false},          {"russian", 1033, 1033, true},
        {"Russian", 1049, 1049, false},   {"english", 1049, 1049, false},
        {"german", 1033, 1033, false},
    };
    WriteLanguageFile(kRussianFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("setting '") + c.setting + "' user " +
                     std::to_string(c.userLocale) + " system " + std::to_string(c.systemLanguage));
        // Clearing before each case stops the previous case's load from carrying over, since all
        // cases share one file on disk.
        CLanguageTable::Instance().Clear();
        m_system.userLocale = c.userLocale;
        m_system.systemLanguage = c.systemLanguage;
        InitLanguage(c.setting, m_system);
        EXPECT_EQ(LoadUiString(528), c.loaded ? "&\xC4\xE0" : "&Yes");
        // The common texts are refilled on each call, so they must match the table: decoded from
        // the file or built in.
        EXPECT_EQ(g_CommonTexts.yes, c.loaded ? "&\xC4\xE0" : "&Yes");
    }
}

TEST_F(CLanguageSelectionTest, MissingOrDamagedFileKeepsTheBuiltInTexts) {
    // An empty string writes no file (the missing case); the other two are truncated XML and text
    // that is not XML.
    for (const char* text :
         {"", "<language><strings><string value='528' text='x'/>", "not xml at all <<<"}) {
        SCOPED_TRACE(text);
        CLanguageTable::Instance().Clear();
        if (*text)
            WriteLanguageFile(text);
        InitLanguage("russian", m_system);
        EXPECT_EQ(LoadUiString(528), "&Yes");
        EXPECT_EQ(g_CommonTexts.ok, "OK");
        // The locale follows the choice, whatever became of the file.
        EXPECT_EQ(LANGIDFROMLCID(::GetThreadLocale()), kRussianLanguage);
    }
}

// Only ok, sheetOk, yes and feedUpdating are expected from the file; every other common text comes
// from the resource string table.
TEST_F(CLanguageSelectionTest, CommonTextsAreFilledFromTheChosenLanguage) {
    WriteLanguageFile(kRussianFile);
    InitLanguage("russian", m_system);
    const CommonTexts& t = g_CommonTexts;
    EXPECT_EQ(t.ok, "\xCE\xCA");
    EXPECT_EQ(t.sheetOk, "\xCE\xCA");
    EXPECT_EQ(t.yes, "&\xC4\xE0");
    // An empty translation is a translation: it does not fall back to the resource.
    EXPECT_EQ(t.feedUpdating, "");
    // The rest come from the string table.
    EXPECT_EQ(t.noNewRecords, "No New Records");
    // The trailing space belongs to the resource text and must be kept.
    EXPECT_EQ(t.feedNotUpdated, "Feed wasn't updated yet ");
    EXPECT_EQ(t.feedChanged, "Feed was changed ");
    EXPECT_EQ(t.readComments, "(Read Comments)");
    EXPECT_EQ(t.postReply, "(post reply)");
    EXPECT_EQ(t.cancel, "Cancel");
    EXPECT_EQ(t.sheetCancel, "Cancel");
    EXPECT_EQ(t.noToAll, "No to A&ll");
    EXPECT_EQ(t.no, "&No");
    EXPECT_EQ(t.yesToAll, "Yes to &All");
    EXPECT_EQ(t.ignore, "&Ignore");
    EXPECT_EQ(t.retry, "&Retry");
    EXPECT_EQ(t.abort, "&Abort");
    EXPECT_EQ(t.continueText, "&Continue");
    EXPECT_EQ(t.help, "&Help");
    EXPECT_EQ(t.sheetHelp, "&Help");
    EXPECT_EQ(t.dontAskAgain, "Don't ask me again");
    EXPECT_EQ(t.dontTellAgain, "Don't tell me again");
    EXPECT_EQ(t.errorCaption, "error");
}
