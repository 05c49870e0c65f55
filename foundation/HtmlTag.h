#pragma once
// One HTML start or end tag as the parser read it: the lower-cased name, its kind looked up in
// the table of known tags, and the attributes in the order they were written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace HTML {

// Kinds of node. Names missing from the table are TagUnknown; text runs are TagText; a comment
// is an element of kind TagComment that writes nothing.
enum TagType : int {
    TagComment = 0,
    TagA = 1,
    TagBr = 2,
    TagHr = 3,
    TagMeta = 4,
    TagImg = 5,
    TagLink = 6,
    TagInput = 8,
    TagFont = 9,
    TagUnknown = 10,
    TagText = 11,
    TagTable = 12,
    TagTr = 13,
    TagTd = 14,
    TagScript = 15,
    TagObject = 16,
    TagStyle = 17,
    TagDiv = 18,
    TagSpan = 19,
    TagI = 20,
    TagB = 21,
    TagU = 22,
    TagStrong = 23,
    TagDoctype = 24,
    TagOption = 25,
    TagLi = 26,
    TagUl = 27,
    TagOl = 28,
    TagPre = 30,
    TagEmbed = 31,
    TagFrame = 32,
    TagIframe = 33,
    TagFrameset = 34
};

struct Attribute {
    std::string name;  // lower-cased
    std::string value; // as written, without its quotes; entities not decoded
};

// For each byte: hash = byte XOR (hash << 4), the byte taken as signed.
std::uint32_t HashTagName(const char* name, std::size_t length);

class Tag {
public:
    // Sets the (already lower-cased) name and looks up its kind, empty flag and hash.
    void SetName(std::string lowerName);
    // The first attribute with exactly that name, or null.
    const Attribute* FindAttribute(const std::string& attributeName) const;
    Attribute* FindAttribute(const std::string& attributeName);

    std::string name;
    std::vector<Attribute> attributes;
    bool closing = false; // the tag began with "/"
    TagType type = TagUnknown;
    bool isEmpty = false; // no content and no end tag (br, img, ...)
    std::uint32_t hash = 0;
};

// Looks a lower-cased name up in the table of known tags. A hash match alone is not trusted:
// the name is compared too, so an unknown name that happens to collide stays TagUnknown.
TagType LookupTagType(const char* name, std::size_t length, bool& isEmpty, std::uint32_t& hash);

} // namespace HTML
