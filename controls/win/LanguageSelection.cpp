/*
 * Chooses the interface language once at start-up and caches the texts used most often.
 * InitLanguage reads the setting: an empty value or "automatic" checks the user locale and the
 * system language, "russian" forces the Russian file, and any other value keeps the built-in
 * texts. Loading a language sets the thread locale and fills CLanguageTable. FillCommonTexts then
 * copies the cached texts into g_CommonTexts through LoadUiString, which prefers the table and
 * falls back to resources, so it must run after the language is chosen. The overloads without a
 * LanguageSystem query the running system.
 */
#include "controls/win/LanguageSelection.h"

#include "controls/win/LanguageTable.h"
#include "foundation/Environment.h"
#include "resources/StringIds.h"

CommonTexts g_CommonTexts;

LanguageSystem GetLanguageSystem() {
    LanguageSystem system;
    system.programFolder = GetModuleFolder();
    system.userLocale = ::GetUserDefaultLCID();
    system.systemLanguage = ::GetSystemDefaultLangID();
    return system;
}

void LoadRussianLanguage(const std::string& programFolder) {
    ::SetThreadLocale(MAKELCID(kRussianLanguage, SORT_DEFAULT));
    // A missing or damaged file is not reported: the interface stays in English.
    CLanguageTable::Instance().LoadFile(programFolder + kRussianLanguageFile);
}

void LoadRussianLanguage() {
    LoadRussianLanguage(GetModuleFolder());
}

void SelectLanguageAutomatically(const LanguageSystem& system) {
    // Either value being Russian is enough; otherwise nothing is loaded and the built-in texts
    // stay.
    if (system.userLocale == kRussianLanguage || system.systemLanguage == kRussianLanguage)
        LoadRussianLanguage(system.programFolder);
}

void SelectLanguageAutomatically() {
    SelectLanguageAutomatically(GetLanguageSystem());
}

void FillCommonTexts() {
    CommonTexts& t = g_CommonTexts;
    t.feedUpdating = LoadUiString(IDS_FEED_UPDATING);
    t.feedNotUpdated = LoadUiString(IDS_FEED_NOT_UPDATED);
    t.feedChanged = LoadUiString(IDS_FEED_CHANGED);
    t.noNewRecords = LoadUiString(IDS_NO_NEW_RECORDS);
    t.readComments = LoadUiString(IDS_READ_COMMENTS);
    t.postReply = LoadUiString(IDS_POST_REPLY);
    t.ok = LoadUiString(IDS_BUTTON_OK);
    t.cancel = LoadUiString(IDS_BUTTON_CANCEL);
    t.noToAll = LoadUiString(IDS_BUTTON_NO_TO_ALL);
    t.no = LoadUiString(IDS_BUTTON_NO);
    t.yesToAll = LoadUiString(IDS_BUTTON_YES_TO_ALL);
    t.yes = LoadUiString(IDS_BUTTON_YES);
    t.ignore = LoadUiString(IDS_BUTTON_IGNORE);
    t.retry = LoadUiString(IDS_BUTTON_RETRY);
    t.abort = LoadUiString(IDS_BUTTON_ABORT);
    t.continueText = LoadUiString(IDS_BUTTON_CONTINUE);
    t.help = LoadUiString(IDS_BUTTON_HELP);
    t.dontAskAgain = LoadUiString(IDS_CHECK_DONT_ASK_AGAIN);
    t.dontTellAgain = LoadUiString(IDS_CHECK_DONT_TELL_AGAIN);
    t.errorCaption = LoadUiString(IDS_ERROR_CAPTION);
    // The property sheet's buttons get their own copies of the same three texts as the plain OK,
    // Cancel and Help.
    t.sheetOk = LoadUiString(IDS_BUTTON_OK);
    t.sheetCancel = LoadUiString(IDS_BUTTON_CANCEL);
    t.sheetHelp = LoadUiString(IDS_BUTTON_HELP);
}

void InitLanguage(const std::string& setting, const LanguageSystem& system) {
    // A settings file from before the setting existed, or a first start, has no value:
    // that is the automatic choice.
    if (setting.empty() || setting == "automatic")
        SelectLanguageAutomatically(system);
    else if (setting == "russian")
        LoadRussianLanguage(system.programFolder);
    // This runs even when no file was loaded, so the cache is then filled from the program's
    // resources.
    FillCommonTexts();
}

void InitLanguage(const std::string& setting) {
    InitLanguage(setting, GetLanguageSystem());
}
