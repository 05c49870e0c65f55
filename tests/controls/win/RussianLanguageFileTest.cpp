// The Russian language file made by the build beside the program: it loads through the
// language table, relabels the program's own menus, dialogs and texts in Russian, and every id
// it holds is one the program's resources have, at the position the menus have it.
#include "controls/win/LanguageSelection.h"
#include "controls/win/LanguageTable.h"
#include "foundation/Environment.h"
#include "foundation/XmlDocument.h"
#include "foundation/XmlNode.h"
#include "resources/DialogIds.h"
#include "resources/MainFrameIds.h"
#include "resources/StringIds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace {

// The language file is looked for in the folder of the running test executable, under the name
// kRussianLanguageFile gives.
std::string LanguageFilePath() {
    return GetModuleFolder() + kRussianLanguageFile;
}

// A UTF-8 text (this file's literals) as the Windows-1251 bytes the language file holds.
std::string Cp1251(const char* utf8) {
    // Both conversions run in two passes: with length -1 the first call returns the size needed
    // including the terminator, and the second fills the buffer. For "Да" that is 3 wide
    // characters, then 3 bytes, cut to 2 below.
    int wide = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, nullptr, 0);
    std::wstring w(static_cast<size_t>(wide), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, &w[0], wide);
    // WideCharToMultiByte sets lost when a character has no Windows-1251 form; the expectation
    // then names the literal that failed.
    BOOL lost = FALSE;
    int bytes = ::WideCharToMultiByte(1251, 0, w.c_str(), -1, nullptr, 0, nullptr, &lost);
    std::string out(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(1251, 0, w.c_str(), -1, &out[0], bytes, nullptr, &lost);
    EXPECT_FALSE(lost) << utf8;
    // The terminating NUL counted in bytes is dropped so the result compares equal to the table's
    // std::string texts.
    out.resize(out.size() - 1);
    return out;
}

// The buffer starts zeroed, so an item without text, such as a separator, yields an empty string.
std::string MenuText(HMENU menu, int position) {
    char text[256] = {};
    ::GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof(text), MF_BYPOSITION);
    return text;
}

// The control ids of a dialog template (DIALOG or DIALOGEX) of this program.
class DialogTemplate {
public:
    // Looks up the executable's own dialog resource (resource type 5); when none is found, Exists
    // stays false and HasControl is false for every id.
    explicit DialogTemplate(int id) {
        HMODULE module = ::GetModuleHandleA(nullptr);
        HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));
        if (!found)
            return;
        m_data = static_cast<const BYTE*>(::LockResource(::LoadResource(module, found)));
        m_size = ::SizeofResource(module, found);
        // A resource that locks but fails to parse also counts as absent.
        m_exists = m_data && Parse();
    }
    bool Exists() const { return m_exists; }
    bool HasControl(int id) const { return m_ids.count(id) != 0; }

private:
    // A DIALOGEX template begins with version 1 and the signature 0xFFFF, so the word at offset 2
    // tells the two layouts apart; they keep their style and item count at different offsets and
    // have headers of 26 and 18 bytes.
    bool Parse() {
        size_t at = 0;
        const bool extended = Word(2) == 0xFFFF;
        DWORD style = 0;
        int count = 0;
        if (extended) {
            style = Dword(12);
            count = Word(16);
            at = 26;
        } else {
            style = Dword(0);
            count = Word(8);
            at = 18;
        }
        // Menu and class are each either a UTF-16 string or 0xFFFF followed by an ordinal.
        at = SkipSzOrOrd(at); // menu
        at = SkipSzOrOrd(at); // class
        at = SkipString(at);  // title
        // The typeface follows the point size (2 bytes) in a plain template and point size,
        // weight, italic and charset (6 bytes) in an extended one.
        if (style & (DS_SETFONT | DS_SHELLFONT))
            at = SkipString(at + (extended ? 6 : 2));
        for (int i = 0; i < count; ++i) {
            // Every item template starts on a 4-byte boundary, so the offset is rounded up, e.g.
            // 45 becomes 48.
            at = (at + 3) & ~size_t(3);
            int id = 0;
            if (extended) {
                // An extended item keeps help id, extended style, style and position before a
                // 4-byte id at offset 20, 24 bytes in all; a plain item has a 2-byte id at 16,
                // read as short so 0xFFFF becomes -1, 18 bytes in all.
                id = static_cast<int>(Dword(at + 20));
                at += 24;
            } else {
                id = static_cast<short>(Word(at + 16));
                at += 18;
            }
            // An item header running past the resource ends the parse as a failure.
            if (at > m_size)
                return false;
            m_ids.insert(id);
            at = SkipSzOrOrd(at); // class
            at = SkipSzOrOrd(at); // title
            // The creation data starts with its size word in bytes, so the walk skips 2 plus that
            // size.
            at += 2 + Word(at);   // creation data
        }
        // A walk that ends beyond the resource size means a truncated template, reported as
        // failure.
        return at <= m_size;
    }
    // Reads past the end give 0, which also ends SkipString's loop, so the walk never reads
    // outside the resource; bytes are combined little-endian.
    WORD Word(size_t at) const {
        return at + 2 <= m_size ? static_cast<WORD>(m_data[at] | (m_data[at + 1] << 8)) : 0;
    }
    DWORD Dword(size_t at) const { return Word(at) | (static_cast<DWORD>(Word(at + 2)) << 16); }
    size_t SkipSzOrOrd(size_t at) const {
        if (Word(at) == 0xFFFF)
            return at + 4;
        return SkipString(at);
    }
    // Strings are UTF-16: the walk steps 2 bytes at a time up to a zero word and returns the
    // offset just past it.
    size_t SkipString(size_t at) const {
        while (at < m_size && Word(at) != 0)
            at += 2;
        return at + 2;
    }

    const BYTE* m_data = nullptr;
    size_t m_size = 0;
    bool m_exists = false;
    std::set<int> m_ids;
};

// Each entry of the translation stands for the item at its position: the same command id, a
// submenu for a popup, a separator for a separator.
void ExpectMenuMatches(const CMenuTranslation& translation, HMENU menu, const std::string& path) {
    // The translation may list fewer entries than the menu has items, never more.
    const int items = ::GetMenuItemCount(menu);
    ASSERT_LE(static_cast<int>(translation.m_entries.size()), items) << path;
    for (size_t i = 0; i < translation.m_entries.size(); ++i) {
        const int position = static_cast<int>(i);
        const std::string where = path + "/" + std::to_string(i);
        const CMenuTranslation::Entry* entry = translation.m_entries[i].get();
        // The entry's kind decides the check: a Command must carry the item's id, a Popup must sit
        // on a submenu and is checked recursively under a longer path such as "menu 128/0", and
        // any other entry must be a separator.
        if (auto command = dynamic_cast<const CMenuTranslation::Command*>(entry)) {
            EXPECT_EQ(static_cast<UINT>(command->m_id), ::GetMenuItemID(menu, position)) << where;
        } else if (auto popup = dynamic_cast<const CMenuTranslation::Popup*>(entry)) {
            HMENU sub = ::GetSubMenu(menu, position);
            ASSERT_NE(nullptr, sub) << where << " is no submenu";
            ExpectMenuMatches(*popup->m_nested, sub, where);
        } else {
            EXPECT_TRUE(::GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) &
                        MF_SEPARATOR)
                << where << " is no separator";
        }
    }
}

// The language table is a process-wide instance, so it is cleared before and after each test;
// TearDown also resets g_CommonTexts to a default-constructed CommonTexts and restores the thread
// locale, keeping one test's language out of the next.
class CRussianLanguageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        CLanguageTable::Instance().Clear();
        m_locale = ::GetThreadLocale();
    }
    void TearDown() override {
        CLanguageTable::Instance().Clear();
        g_CommonTexts = CommonTexts();
        ::SetThreadLocale(m_locale);
    }
    LCID m_locale = 0;
};

} // namespace

// With a user locale of 1049 (Russian) and a system language of 1033 (US English), the "automatic"
// choice is expected to load the Russian file, which the texts below then show.
TEST_F(CRussianLanguageFileTest, ChosenOnARussianSystemItRelabelsTheProgram) {
    LanguageSystem system;
    system.programFolder = GetModuleFolder();
    system.userLocale = 1049;
    system.systemLanguage = 1033;
    InitLanguage("automatic", system);

    // The table keeps Windows-1251 bytes, so the UTF-8 literals are converted before comparing.
    EXPECT_EQ(Cp1251("Отмена"), g_CommonTexts.cancel);
    EXPECT_EQ(Cp1251("&Да"), g_CommonTexts.yes);
    EXPECT_EQ(Cp1251("Больше не спрашивать"), g_CommonTexts.dontAskAgain);
    EXPECT_EQ(Cp1251("Канал обновляется"), g_CommonTexts.feedUpdating);
    EXPECT_EQ(Cp1251("Удаление группы нельзя отменить! \n Продолжить?"),
              LoadUiString(IDS_DELETE_GROUP_QUESTION));
    EXPECT_EQ(Cp1251("Обновляется: %d В очереди: %d"), LoadUiString(IDS_UPDATE_COUNTS));
    // A text the table leaves alone comes from the resources.
    EXPECT_EQ("OK", LoadUiString(IDS_BUTTON_OK));

    HMENU menu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(nullptr, menu);
    // Relabelling is checked by position: the popup texts change while the submenus and the
    // command id of the nested item stay as the resource has them.
    TranslateMenu(menu, IDR_MAINFRAME);
    EXPECT_EQ(Cp1251("&Файл"), MenuText(menu, 0));
    HMENU file = ::GetSubMenu(menu, 0);
    ASSERT_NE(nullptr, file) << "relabelling a popup keeps its submenu";
    EXPECT_EQ(Cp1251("&Новый\tCtrl+N"), MenuText(file, 0));
    HMENU newMenu = ::GetSubMenu(file, 0);
    ASSERT_NE(nullptr, newMenu);
    EXPECT_EQ(Cp1251("Канал RSS или ATOM"), MenuText(newMenu, 0));
    EXPECT_EQ(static_cast<UINT>(ID_NEW_RSS_FEED), ::GetMenuItemID(newMenu, 0));
    EXPECT_EQ(Cp1251("&Вид"), MenuText(menu, 3));
    ::DestroyMenu(menu);

    HMENU tray = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_TRAYMENU));
    ASSERT_NE(nullptr, tray);
    TranslateMenu(tray, IDR_TRAYMENU);
    EXPECT_EQ(Cp1251("Восстановить"), MenuText(::GetSubMenu(tray, 0), 0));
    ::DestroyMenu(tray);

    // The dialog translation is read straight from the table, without creating the dialog.
    const CDialogTranslation* dialog = CLanguageTable::Instance().FindDialog(IDD_NEW_RSS_FEED);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(Cp1251("Новый канал RSS или ATOM"), dialog->m_caption);
    ASSERT_TRUE(dialog->m_controls.count(IDCANCEL));
    EXPECT_EQ(Cp1251("Отмена"), dialog->m_controls.at(IDCANCEL));
    ASSERT_TRUE(dialog->m_controls.count(IDC_NEWFEED_RSS_TITLE));
    EXPECT_EQ(Cp1251("Брать название из RSS-канала"), dialog->m_controls.at(IDC_NEWFEED_RSS_TITLE));
}

// No stale keys: every string, menu and dialog of the file is in the program's resources.
TEST_F(CRussianLanguageFileTest, EveryIdItHoldsIsInTheResources) {
    // The file is loaded twice: into the table, and as plain XML so that its elements are listed
    // independently of what the table kept.
    ASSERT_TRUE(CLanguageTable::Instance().LoadFile(LanguageFilePath())) << LanguageFilePath();
    XML::Document document;
    XML::Node* root = document.LoadFile(LanguageFilePath());
    ASSERT_TRUE(root && !root->IsNull());
    const XML::ChildList* children = root->GetChildren();
    ASSERT_NE(nullptr, children);

    int strings = 0, menus = 0, dialogs = 0, controls = 0;
    for (const auto& child : *children) {
        const std::string& name = child->GetName();
        if (name.empty())
            continue; // the layout's white space
        if (name == "strings" && child->GetChildren()) {
            for (const auto& string : *child->GetChildren()) {
                if (string->GetName() != "string")
                    continue;
                const int id = CLanguageTable::ReadId(*string);
                ++strings;
                // An empty resource string means the id is in no string table; a translated text
                // equal to the English one counts as untranslated.
                const std::string english = LoadResourceString(id);
                EXPECT_FALSE(english.empty()) << "string " << id << " is in no string table";
                const std::string* text = CLanguageTable::Instance().FindString(id);
                ASSERT_NE(nullptr, text) << id;
                EXPECT_NE(english, *text) << "string " << id << " is not translated";
            }
        } else if (name == "menu") {
            const int id = CLanguageTable::ReadId(*child);
            ++menus;
            HMENU menu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
            ASSERT_NE(nullptr, menu) << "menu " << id << " is not a resource";
            const CMenuTranslation* translation = CLanguageTable::Instance().FindMenu(id);
            ASSERT_NE(nullptr, translation) << id;
            ExpectMenuMatches(*translation, menu, "menu " + std::to_string(id));
            ::DestroyMenu(menu);
        } else if (name == "dialog") {
            const int id = CLanguageTable::ReadId(*child);
            ++dialogs;
            // DialogTemplate parses the program's own resource, so every control id the
            // translation names is checked against the real template.
            DialogTemplate resource(id);
            ASSERT_TRUE(resource.Exists()) << "dialog " << id << " is not a resource";
            const CDialogTranslation* translation = CLanguageTable::Instance().FindDialog(id);
            ASSERT_NE(nullptr, translation) << id;
            for (const auto& control : translation->m_controls) {
                ++controls;
                EXPECT_TRUE(resource.HasControl(control.first))
                    << "dialog " << id << " has no control " << control.first;
            }
        } else {
            // Any element other than strings, menu and dialog fails the test, so a new kind of
            // section must be handled here.
            ADD_FAILURE() << "unknown element " << name;
        }
    }
    // The table covers the program, not a token part of it.
    EXPECT_GE(strings, 100);
    EXPECT_GE(menus, 2);
    EXPECT_GE(dialogs, 20);
    EXPECT_GE(controls, 80);
    std::printf("russian language file: %d strings, %d menus, %d dialogs, %d controls\n", strings,
                menus, dialogs, controls);
}

// The translated texts are Windows-1251 Cyrillic throughout: no UTF-8 bytes slipped through.
TEST_F(CRussianLanguageFileTest, TextsAreCyrillicInTheRussianCodePage) {
    ASSERT_TRUE(CLanguageTable::Instance().LoadFile(LanguageFilePath()));
    // String ids are 16-bit, so every possible id is probed; ids the table lacks are skipped.
    for (int id = 1; id < 0x10000; ++id) {
        const std::string* text = CLanguageTable::Instance().FindString(id);
        if (!text)
            continue;
        bool cyrillic = false;
        for (size_t i = 0; i < text->size(); ++i) {
            const auto c = static_cast<unsigned char>((*text)[i]);
            // Cyrillic letters of Windows-1251 are C0-FF, with A8 and B8 for the yo.
            if (c >= 0xC0 || c == 0xA8 || c == 0xB8)
                cyrillic = true;
            // UTF-8 Cyrillic lead bytes D0/D1 followed by a continuation byte 80-BF would be
            // "Р" or "С" and a symbol: not Russian text.
            if ((c == 0xD0 || c == 0xD1) && i + 1 < text->size()) {
                const auto next = static_cast<unsigned char>((*text)[i + 1]);
                // A8 and B8 are Windows-1251 letters, so a 1251 letter followed by one of them is
                // allowed.
                EXPECT_FALSE(next >= 0x80 && next < 0xC0 && next != 0xA8 && next != 0xB8)
                    << "string " << id << " holds UTF-8";
            }
        }
        // Each translated string must hold at least one Cyrillic byte; one made only of ASCII
        // fails.
        EXPECT_TRUE(cyrillic) << "string " << id;
    }
}

namespace {

// Names that read the same in Russian: the search services.
bool KeptInEnglish(const std::string& text) {
    // Exact matches only; any other spelling is expected to be translated.
    return text == "FeedSter" || text == "DayPop" || text == "BlogDigger";
}

// Every item with a command id and a text, in the resource menu and its relabelled copy side by
// side. A popup the program fills before relabelling (the translation lists none of its items)
// is left out: its items are not the resource's.
void ExpectMenuTranslated(const CMenuTranslation& translation, HMENU english, HMENU russian,
                          const std::string& path, int& checked) {
    // Positions follow the translation's entries; separators are neither Popup nor Command and are
    // passed over.
    for (size_t i = 0; i < translation.m_entries.size(); ++i) {
        const int position = static_cast<int>(i);
        const std::string where =
            path + "/" + std::to_string(i) + " \"" + MenuText(english, position) + "\"";
        const CMenuTranslation::Entry* entry = translation.m_entries[i].get();
        if (auto popup = dynamic_cast<const CMenuTranslation::Popup*>(entry)) {
            HMENU englishSub = ::GetSubMenu(english, position);
            HMENU russianSub = ::GetSubMenu(russian, position);
            ASSERT_TRUE(englishSub && russianSub) << where;
            if (popup->m_nested->m_entries.empty())
                continue;
            // A popup whose items are listed must list all of them, so an item left out of the
            // translation is caught here.
            EXPECT_EQ(static_cast<int>(popup->m_nested->m_entries.size()),
                      ::GetMenuItemCount(englishSub))
                << where << ": not every item is listed";
            ExpectMenuTranslated(*popup->m_nested, englishSub, russianSub, where, checked);
        } else if (dynamic_cast<const CMenuTranslation::Command*>(entry)) {
            const std::string text = MenuText(english, position);
            // Items without text and the kept names are skipped; checked counts only the items
            // actually compared.
            if (text.empty() || KeptInEnglish(text))
                continue;
            ++checked;
            EXPECT_NE(text, MenuText(russian, position)) << where << " is still in English";
        }
    }
}

} // namespace

// Every menu item that has a command id reads in Russian, but for the names kept as they are.
TEST_F(CRussianLanguageFileTest, EveryMenuItemWithAnIdIsTranslated) {
    ASSERT_TRUE(CLanguageTable::Instance().LoadFile(LanguageFilePath()));
    XML::Document document;
    XML::Node* root = document.LoadFile(LanguageFilePath());
    ASSERT_TRUE(root && !root->IsNull() && root->GetChildren());
    int menus = 0, checked = 0;
    for (const auto& child : *root->GetChildren()) {
        if (child->GetName() != "menu")
            continue;
        const int id = CLanguageTable::ReadId(*child);
        const CMenuTranslation* translation = CLanguageTable::Instance().FindMenu(id);
        ASSERT_NE(nullptr, translation) << id;
        HMODULE module = ::GetModuleHandleA(nullptr);
        // The same menu is loaded twice so one copy keeps the resource's English texts while the
        // other is relabelled for comparison.
        HMENU english = ::LoadMenuA(module, MAKEINTRESOURCEA(id));
        HMENU russian = ::LoadMenuA(module, MAKEINTRESOURCEA(id));
        ASSERT_TRUE(english && russian) << id;
        TranslateMenu(russian, id);
        ++menus;
        ExpectMenuTranslated(*translation, english, russian, "menu " + std::to_string(id), checked);
        ::DestroyMenu(english);
        ::DestroyMenu(russian);
    }
    // The minimum counts keep the test from passing on a file that lists almost no menus or items.
    EXPECT_GE(menus, 15);
    EXPECT_GE(checked, 150);
}
