#pragma once
// What the feed-tree document needs of the column kinds that have an address (RSS and web
// columns): read the address and build a new column with a title and an address. Each kind
// registers itself once at start-up; a kind that has not registered is never built by the
// document, and its entries have no address.
#include "columns/TreeEntry.h"

#include <string>

class CColumnKinds {
public:
    using UrlGetter = std::string (*)(const CTreeEntry& entry);
    using Maker = CTreeEntry* (*)(const std::string& title, const std::string& url);
    using DescriptionSetter = void (*)(CTreeEntry& entry, const std::string& description);

    static void Register(std::int32_t type, UrlGetter getUrl, Maker make);
    // The same for a kind whose entries are TColumn: its GetUrl reads the address, and a new
    // one is made with SetTitle and SetUrl.
    template <class TColumn> static void RegisterColumnClass(std::int32_t type) {
        Register(
            type,
            [](const CTreeEntry& entry) { return static_cast<const TColumn&>(entry).GetUrl(); },
            [](const std::string& title, const std::string& url) -> CTreeEntry* {
                auto* column = new TColumn;
                column->SetTitle(title);
                column->SetUrl(url);
                return column;
            });
    }
    // Kinds that keep a description (an RSS column's channel description) say how it is set,
    // so an imported candidate keeps the one its list gave.
    static void RegisterDescription(std::int32_t type, DescriptionSetter setDescription);
    // The entry's address; empty for kinds without one.
    static std::string GetUrl(const CTreeEntry& entry);
    // A new column of the kind (owned by the caller), or none when the kind is not registered.
    static CTreeEntry* Make(std::int32_t type, const std::string& title, const std::string& url);
    // The same, with the description set when the kind keeps one and it is not empty.
    static CTreeEntry* Make(std::int32_t type, const std::string& title, const std::string& url,
                            const std::string& description);
};
