#pragma once
// A named field of a search pattern, written "{name length=10 important=false regexp="..."}":
// the text that stands in its place on the page becomes the record's value for it, cut to its
// length and passed through its regular expression.
#include <cstdint>
#include <string>

class CArchive;

struct CTemplateField {
    std::string name;
    std::string regexp;
    std::int32_t length = -1; // -1: not cut
    bool important = true;    // compared when records are matched up across updates
    std::uint8_t flag = 0;    // carried, not read
    std::string left;
    std::string right;

    // key=value pairs separated by blanks ("name", "length", "important", "regexp", "left",
    // "right"); a word without "=" is the name; values may be quoted with ' or ".
    void ParseAttributes(const std::string& text);
    // "{name length=N important=false regexp="..." left="..." right="..."}", each part only
    // when it differs from the default.
    std::string ToString() const;
    // name, length, important, flag, regexp, then (from version 209 on) left and right.
    void Serialize(CArchive& ar);

    bool operator==(const CTemplateField& o) const {
        return name == o.name && regexp == o.regexp && length == o.length &&
               important == o.important && flag == o.flag && left == o.left && right == o.right;
    }
};
