#pragma once
// Interface texts by id. The built-in texts are the program's string, dialog and menu
// resources; a language file may replace strings by id, dialog captions and control texts by
// dialog id, and menu item texts by menu id. One process-wide table, filled once at start-up
// and only read afterwards (so LoadUiString is safe on worker threads).
#include "controls/win/DialogTranslation.h"
#include "controls/win/MenuTranslation.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class CLanguageTable {
public:
    static CLanguageTable& Instance();

    // Reads a language file; a missing, unreadable or malformed file loads nothing.
    bool LoadFile(const std::string& path);
    // The same from the file's bytes; a document cut before its root closes loads nothing.
    bool LoadText(const std::string& text);

    static constexpr std::int64_t kMaxFileSize = 64 * 1024 * 1024;

    const std::string* FindString(int id) const;
    const CDialogTranslation* FindDialog(int id) const;
    const CMenuTranslation* FindMenu(int id) const;

    void SetString(int id, std::string text) { m_strings[id] = std::move(text); }
    void SetDialog(int id, std::unique_ptr<CDialogTranslation> dialog) {
        m_dialogs[id] = std::move(dialog);
    }
    void SetMenu(int id, std::unique_ptr<CMenuTranslation> menu) { m_menus[id] = std::move(menu); }
    void Clear();

    // The readers of the file's elements; a text is percent-decoded (upper-case digits).
    void ReadStrings(const XML::Node& element);
    static int ReadId(const XML::Node& element);
    static std::string ReadText(const XML::Node& element);

private:
    bool Load(const XML::Node& root);

    std::map<int, std::unique_ptr<CMenuTranslation>> m_menus;
    std::map<int, std::string> m_strings;
    std::map<int, std::unique_ptr<CDialogTranslation>> m_dialogs;
};

// The language file's text for the id (also an empty one), else the string-table resource,
// else an empty text.
std::string LoadUiString(int id);
// The string-table resource alone, untouched by the language file.
std::string LoadResourceString(int id);
// Relabels a dialog that is opening, by its resource id.
void TranslateDialog(HWND dialog, int dialogId);
// Relabels a menu loaded from the resource with this id.
void TranslateMenu(HMENU menu, int menuId);
