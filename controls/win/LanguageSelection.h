#pragma once
// Choosing the interface language at start-up, and the texts read so often that they are
// fetched once, right after the choice, and kept.
#include <windows.h>

#include <string>

// What the choice asks of the system; tests hand in their own.
struct LanguageSystem {
    std::string programFolder; // with its trailing backslash
    LCID userLocale = 0;       // GetUserDefaultLCID
    LANGID systemLanguage = 0; // GetSystemDefaultLangID
};

// The interface texts kept by InitLanguage. Filled before any window exists and only read
// afterwards, so any thread may read them.
struct CommonTexts {
    std::string feedUpdating;   // 513
    std::string feedNotUpdated; // 516
    std::string feedChanged;    // 515
    std::string noNewRecords;   // 514
    std::string readComments;   // 517
    std::string postReply;      // 548
    std::string ok;             // 523
    std::string cancel;         // 524
    std::string noToAll;        // 525
    std::string no;             // 526
    std::string yesToAll;       // 527
    std::string yes;            // 528
    std::string ignore;         // 529
    std::string retry;          // 530
    std::string abort;          // 531
    std::string continueText;   // 532
    std::string help;           // 533
    std::string dontAskAgain;   // 534
    std::string dontTellAgain;  // 535
    std::string errorCaption;   // 483
    // The property-sheet container's buttons.
    std::string sheetOk;     // 523
    std::string sheetCancel; // 524
    std::string sheetHelp;   // 533
};

extern CommonTexts g_CommonTexts;

constexpr LANGID kRussianLanguage = 1049;
// The one language file the program knows, under the program folder.
constexpr char kRussianLanguageFile[] = "localization\\glimmerpost.russian.xml";

LanguageSystem GetLanguageSystem();

// Once, by the start-up routine, after the settings are read and before the main window is
// made: the language setting ("automatic", "russian"; an empty one counts as "automatic"),
// which the caller reads from the settings, chooses the file, then the common texts are
// fetched.
void InitLanguage(const std::string& setting);
void InitLanguage(const std::string& setting, const LanguageSystem& system);
// The Russian file when the user's locale or the system's language is Russian.
void SelectLanguageAutomatically();
void SelectLanguageAutomatically(const LanguageSystem& system);
// The thread locale becomes Russian even when the file then turns out missing or damaged.
void LoadRussianLanguage();
void LoadRussianLanguage(const std::string& programFolder);
void FillCommonTexts();
