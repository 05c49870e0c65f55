#pragma once
// The HTML the editor's insertion dialogs build. Every value is put into its attribute with
// the markup characters as entities, so a quote typed into a field cannot end the attribute.
#include <string>

struct LinkFields {
    std::string url;
    std::string title;
    int target = -1; // index of "Open Link In:": 0 current window, 1 new window, -1 none
};

struct TableFields {
    std::string rows;    // "Rows:"
    std::string columns; // "Columns:" (cells per row)
    std::string border;
    std::string width;
    std::string padding;
    std::string spacing;
};

struct ImageFields {
    std::string source;
    std::string alt;
    int align = -1; // index into the alignment names, -1 none
    std::string border;
    std::string hspace;
    std::string vspace;
};

constexpr int kMaxTableRows = 1000;
constexpr int kMaxTableCells = 100;

// The alignment names of the image dialog, index 0 to 6; nullptr outside.
const char* ImageAlignName(int index);

// The opening tag of the link; empty without an address.
std::string BuildLinkTag(const LinkFields& fields);
// The whole table; empty unless both counts are given and within their limits.
std::string BuildTableHtml(const TableFields& fields);
// The image tag.
std::string BuildImageTag(const ImageFields& fields);

// The post "Blog It" starts from: the item's title as the text of a link to the item; the
// title alone when the item has no link.
std::string BuildItemPostBody(const std::string& title, const std::string& link);
