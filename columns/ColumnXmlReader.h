#pragma once
// Reads the column files (".clm", one column) and column sets (groups and columns) into new
// entries. The reader owns what it built until the caller takes the list; a text that does
// not parse, ends before its root closes, or holds more than the reader accepts builds
// nothing, and GetError says why.
//
// Column kinds by the "type" attribute of "column": "rss", "plugin" and "aggregate"; any
// other value (or none) is a web column. A kind registered with no reader is passed over.
#include "columns/TreeEntry.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CColumnGroup;
namespace XML {
class Document;
class Node;
} // namespace XML

class CColumnXmlReader {
public:
    // Entries one text may build, groups included.
    static constexpr std::size_t kMaxEntries = 100000;

    using KindReader = std::unique_ptr<CTreeEntry> (*)(const XML::Node& element,
                                                       std::string& error);
    // The reader of a "column" element with the given type ("" stands for every other type:
    // the web columns); none removes it.
    static void RegisterKind(const std::string& type, KindReader reader);

    CColumnXmlReader() = default;
    CColumnXmlReader(const CColumnXmlReader&) = delete;
    CColumnXmlReader& operator=(const CColumnXmlReader&) = delete;

    // A set: every "group" and "column" child of the root (whatever the root is called).
    bool ReadColumnsXml(const char* text, std::size_t length);
    // A column file: the root is the column.
    bool ReadSingleColumnXml(const char* text, std::size_t length);

    std::vector<std::unique_ptr<CTreeEntry>> TakeEntries() { return std::move(m_entries); }
    const std::vector<std::unique_ptr<CTreeEntry>>& GetEntries() const { return m_entries; }
    const std::string& GetError() const { return m_error; }
    // Column elements no registered reader took.
    std::size_t GetSkipped() const { return m_skipped; }

    // The tree document's reader: a column file when the root is a "column", else a set.
    static bool ReadForTree(const char* text, std::size_t length,
                            std::vector<std::unique_ptr<CTreeEntry>>& entries);
    // Makes the tree document use ReadForTree.
    static void Install();

private:
    // The parsed root, or none (with the error set).
    const XML::Node* Parse(XML::Document& document, const char* text, std::size_t length);
    bool ReadSet(const XML::Node& root);
    bool ReadSingle(const XML::Node& root);
    bool ReadGroupXml(const XML::Node& element, CColumnGroup* current);
    bool ReadColumnXml(const XML::Node& element, CColumnGroup* current);
    bool Add(std::unique_ptr<CTreeEntry> entry, CColumnGroup* current);
    bool Fail(const std::string& error);

    std::vector<std::unique_ptr<CTreeEntry>> m_entries;
    std::size_t m_count = 0;
    std::size_t m_skipped = 0;
    std::string m_error;
};
