#pragma once
// The language file's texts for one menu. Entries stand for the menu's items by position,
// separators included, so the file lists one entry per item up to the last it relabels.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace XML {
class Node;
}

class CMenuTranslation {
public:
    class Entry {
    public:
        virtual ~Entry() = default;
        virtual void Apply(HMENU menu, int position) const = 0;
    };
    class Command : public Entry {
    public:
        Command(int id, std::string text) : m_id(id), m_text(std::move(text)) {}
        void Apply(HMENU menu, int position) const override;
        int m_id;
        std::string m_text;
    };
    class Popup : public Entry {
    public:
        explicit Popup(std::unique_ptr<CMenuTranslation> nested) : m_nested(std::move(nested)) {}
        void Apply(HMENU menu, int position) const override;
        std::unique_ptr<CMenuTranslation> m_nested;
    };
    class Separator : public Entry {
    public:
        void Apply(HMENU, int) const override {}
    };

    std::string m_text; // the popup item's text when this stands for a submenu
    std::vector<std::unique_ptr<Entry>> m_entries;

    // Applies the entries to the menu's items at positions 0, 1, 2, ...
    void Apply(HMENU menu) const;
    // From a `menu` or `popup` element's `command`, `popup` and `separator` children.
    void Read(const XML::Node& element);
};
