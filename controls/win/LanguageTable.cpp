#include "controls/win/LanguageTable.h"

#include <vector>

CLanguageTable& CLanguageTable::Instance() {
    static CLanguageTable table;
    return table;
}

const std::string* CLanguageTable::FindString(int id) const {
    auto found = m_strings.find(id);
    return found == m_strings.end() ? nullptr : &found->second;
}

const CDialogTranslation* CLanguageTable::FindDialog(int id) const {
    auto found = m_dialogs.find(id);
    return found == m_dialogs.end() ? nullptr : found->second.get();
}

const CMenuTranslation* CLanguageTable::FindMenu(int id) const {
    auto found = m_menus.find(id);
    return found == m_menus.end() ? nullptr : found->second.get();
}

void CLanguageTable::Clear() {
    m_menus.clear();
    m_strings.clear();
    m_dialogs.clear();
}

std::string LoadResourceString(int id) {
    if (id < 0 || id > 0xFFFF)
        return std::string();
    // Asked for a zero-sized buffer, LoadStringW points into the resource itself, so texts of
    // any length come back whole.
    const wchar_t* text = nullptr;
    int length = ::LoadStringW(::GetModuleHandleA(nullptr), static_cast<UINT>(id),
                               reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text)
        return std::string();
    int bytes = ::WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return std::string();
    std::string result(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, length, &result[0], bytes, nullptr, nullptr);
    return result;
}

std::string LoadUiString(int id) {
    if (const std::string* text = CLanguageTable::Instance().FindString(id))
        return *text;
    return LoadResourceString(id);
}

void TranslateDialog(HWND dialog, int dialogId) {
    if (!dialog || !dialogId)
        return;
    if (const CDialogTranslation* translation = CLanguageTable::Instance().FindDialog(dialogId))
        translation->Apply(dialog);
}

void TranslateMenu(HMENU menu, int menuId) {
    if (!menu || !menuId)
        return;
    if (const CMenuTranslation* translation = CLanguageTable::Instance().FindMenu(menuId))
        translation->Apply(menu);
}
