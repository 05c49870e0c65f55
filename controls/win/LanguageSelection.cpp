#include "controls/win/LanguageSelection.h"

#include "controls/win/LanguageTable.h"
#include "foundation/Environment.h"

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
    if (system.userLocale == kRussianLanguage || system.systemLanguage == kRussianLanguage)
        LoadRussianLanguage(system.programFolder);
}

void SelectLanguageAutomatically() {
    SelectLanguageAutomatically(GetLanguageSystem());
}

void FillCommonTexts() {
    CommonTexts& t = g_CommonTexts;
    t.feedUpdating = LoadUiString(513);
    t.feedNotUpdated = LoadUiString(516);
    t.feedChanged = LoadUiString(515);
    t.noNewRecords = LoadUiString(514);
    t.readComments = LoadUiString(517);
    t.postReply = LoadUiString(548);
    t.ok = LoadUiString(523);
    t.cancel = LoadUiString(524);
    t.noToAll = LoadUiString(525);
    t.no = LoadUiString(526);
    t.yesToAll = LoadUiString(527);
    t.yes = LoadUiString(528);
    t.ignore = LoadUiString(529);
    t.retry = LoadUiString(530);
    t.abort = LoadUiString(531);
    t.continueText = LoadUiString(532);
    t.help = LoadUiString(533);
    t.dontAskAgain = LoadUiString(534);
    t.dontTellAgain = LoadUiString(535);
    t.errorCaption = LoadUiString(483);
    t.sheetOk = LoadUiString(523);
    t.sheetCancel = LoadUiString(524);
    t.sheetHelp = LoadUiString(533);
}

void InitLanguage(const std::string& setting, const LanguageSystem& system) {
    // A settings file from before the setting existed, or a first start, has no value:
    // that is the automatic choice.
    if (setting.empty() || setting == "automatic")
        SelectLanguageAutomatically(system);
    else if (setting == "russian")
        LoadRussianLanguage(system.programFolder);
    FillCommonTexts();
}

void InitLanguage(const std::string& setting) {
    InitLanguage(setting, GetLanguageSystem());
}
