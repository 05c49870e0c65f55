/*
 * Maps lower-cased tag names to their kind and empty flag through a fixed table of known tags. The
 * table's hashes and lengths are computed once, on the first call to Table(), so a lookup compares
 * a precomputed hash and length before comparing bytes. Tag::SetName runs that lookup and stores
 * the kind, empty flag and hash on the tag. FindAttribute searches the attributes in written
 * order.
 */
#include "foundation/HtmlTag.h"

#include "foundation/HtmlFilter.h"

#include <cstring>

namespace HTML {

namespace {

struct KnownTag {
    const char* name;
    TagType type;
    bool isEmpty;
};

// Each entry pairs a name with its kind and whether it is void. The order matters only for speed,
// since LookupTagType returns the first entry that matches.
constexpr KnownTag kKnownTags[] = {
    {"a", TagA, false},
    {"br", TagBr, true},
    {"hr", TagHr, true},
    {"tr", TagTr, false},
    {"td", TagTd, false},
    {"img", TagImg, true},
    {"table", TagTable, false},
    {"meta", TagMeta, true},
    {"link", TagLink, true},
    {"font", TagFont, false},
    {"span", TagSpan, false},
    {"div", TagDiv, false},
    {"i", TagI, false},
    {"b", TagB, false},
    {"u", TagU, false},
    {"strong", TagStrong, false},
    {"input", TagInput, true},
    {"!doctype", TagDoctype, true},
    {"script", TagScript, false},
    {"object", TagObject, true},
    {"option", TagOption, true},
    {"style", TagStyle, false},
    {"li", TagLi, false},
    {"ul", TagUl, false},
    {"pre", TagPre, false},
    {"embed", TagEmbed, true},
    {"frame", TagFrame, true},
    {"iframe", TagIframe, false},
    {"frameset", TagFrameset, false},
    {"ol", TagOl, false},
};
constexpr std::size_t kKnownCount = sizeof(kKnownTags) / sizeof(kKnownTags[0]);

// Holds the hash and length of each entry of kKnownTags at the same index, so a lookup skips
// strlen and rehashing.
struct HashTable {
    std::uint32_t hashes[kKnownCount];
    std::size_t lengths[kKnownCount];
    HashTable() {
        for (std::size_t i = 0; i < kKnownCount; ++i) {
            lengths[i] = std::strlen(kKnownTags[i].name);
            hashes[i] = HashTagName(kKnownTags[i].name, lengths[i]);
        }
    }
};

// The function-local static is built on first use, and C++11 makes that initialisation happen once
// even when threads race.
const HashTable& Table() {
    static const HashTable table;
    return table;
}

} // namespace

// Worked example: "br" gives 0x62 after 'b', then 0x72 ^ (0x62 << 4) = 0x72 ^ 0x620 = 0x652. A
// byte 0x80 counts as 0xFFFFFF80.
std::uint32_t HashTagName(const char* name, std::size_t length) {
    std::uint32_t hash = 0;
    for (std::size_t i = 0; i < length; ++i) {
        // Sign extension of bytes from 0x80 up is part of the stored hash.
        std::uint32_t byte =
            static_cast<std::uint32_t>(static_cast<int>(static_cast<signed char>(name[i])));
        hash = byte ^ (hash << 4);
    }
    return hash;
}

TagType LookupTagType(const char* name, std::size_t length, bool& isEmpty, std::uint32_t& hash) {
    hash = HashTagName(name, length);
    const HashTable& table = Table();
    // The hash and the length only filter candidates; memcmp settles the match.
    for (std::size_t i = 0; i < kKnownCount; ++i) {
        if (table.hashes[i] == hash && table.lengths[i] == length &&
            std::memcmp(kKnownTags[i].name, name, length) == 0) {
            isEmpty = kKnownTags[i].isEmpty;
            return kKnownTags[i].type;
        }
    }
    // A void element outside the table ("base", "param", ...) holds nothing either.
    isEmpty = IsVoidName(name, length);
    return TagUnknown;
}

void Tag::SetName(std::string lowerName) {
    name = std::move(lowerName);
    type = LookupTagType(name.data(), name.size(), isEmpty, hash);
}

// Names compare exactly, so a caller must pass the lower-cased form the parser stores.
const Attribute* Tag::FindAttribute(const std::string& attributeName) const {
    for (const Attribute& a : attributes) {
        if (a.name == attributeName)
            return &a;
    }
    return nullptr;
}

Attribute* Tag::FindAttribute(const std::string& attributeName) {
    for (Attribute& a : attributes) {
        if (a.name == attributeName)
            return &a;
    }
    return nullptr;
}

} // namespace HTML
