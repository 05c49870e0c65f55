/*
 * Reads and applies a menu's translated texts, matching entries to menu items by position. Read
 * builds the entry tree from the language file's elements, nesting a CMenuTranslation for each
 * popup. Apply replaces command items with ModifyMenu, and for popups changes only the text and
 * recurses into the submenu. Separators do nothing but take their position.
 */
#include "controls/win/MenuTranslation.h"

#include "controls/win/LanguageTable.h"
#include "foundation/XmlNode.h"

void CMenuTranslation::Apply(HMENU menu) const {
    // Every entry, separators included, advances the position, so entry n labels item n.
    int position = 0;
    for (const auto& entry : m_entries)
        entry->Apply(menu, position++);
}

// The item becomes a string item with the file's id as well as its text.
void CMenuTranslation::Command::Apply(HMENU menu, int position) const {
    ::ModifyMenuA(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING,
                  static_cast<UINT_PTR>(static_cast<UINT>(m_id)), m_text.c_str());
}

void CMenuTranslation::Popup::Apply(HMENU menu, int position) const {
    if (!m_nested)
        return;
    HMENU submenu = ::GetSubMenu(menu, position);
    // With no submenu at that position, the item becomes a plain string item with id 0.
    if (!submenu) {
        ::ModifyMenuA(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING, 0,
                      m_nested->m_text.c_str());
        return;
    }
    // Replacing a popup item with ModifyMenu would destroy its submenu; change the text only.
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<char*>(m_nested->m_text.c_str());
    ::SetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info);
    m_nested->Apply(submenu);
}

void CMenuTranslation::Read(const XML::Node& element) {
    const XML::ChildList* children = element.GetChildren();
    if (!children)
        return;
    for (const auto& child : *children) {
        const std::string& name = child->GetName();
        if (name == "command") {
            // A command without an id takes no position: later entries move up one.
            int id = CLanguageTable::ReadId(*child);
            // An id of 0 drops the command entirely.
            if (id)
                m_entries.push_back(
                    std::make_unique<Command>(id, CLanguageTable::ReadText(*child)));
        } else if (name == "popup") {
            auto nested = std::make_unique<CMenuTranslation>();
            // The popup's own text comes from its element, then its children fill the nested
            // entries.
            nested->m_text = CLanguageTable::ReadText(*child);
            nested->Read(*child);
            m_entries.push_back(std::make_unique<Popup>(std::move(nested)));
        } else if (name == "separator") {
            m_entries.push_back(std::make_unique<Separator>());
        }
    }
}
