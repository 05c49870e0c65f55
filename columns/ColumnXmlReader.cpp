/*
 * Turns column XML text into tree entries. Parse first checks that the text is a whole, non-empty
 * document. ReadSet or ReadSingle then walk the elements, with ReadGroupXml and ReadColumnXml
 * recursing through groups and handing each column element to the reader registered for its type
 * attribute. Add counts every entry against kMaxEntries and either attaches it to the enclosing
 * group or keeps it in m_entries as a top-level entry. Any failure ends in Fail, which records the
 * message and drops everything built so far, so a caller gets the whole list or nothing.
 * ReadForTree uses a fresh reader for each call, and Install hands it to the tree document.
 */
#include "columns/ColumnXmlReader.h"

#include "columns/AggregateColumnXml.h"
#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/FeedColumnXml.h"
#include "columns/PluginColumnXml.h"
#include "columns/RssColumnXml.h"
#include "columns/WebColumnXml.h"
#include "foundation/XmlDocument.h"
#include "foundation/XmlException.h"
#include "foundation/XmlNode.h"

#include <map>
#include <mutex>

namespace {

// Held around every lookup in the kind table and every change to it.
std::mutex g_kindsLock;

// Built on first use with the four built-in kinds; the empty key holds the fallback reader for web
// columns.
std::map<std::string, CColumnXmlReader::KindReader>& Kinds() {
    static std::map<std::string, CColumnXmlReader::KindReader> kinds{
        {"rss", &ReadRssColumnXml},
        {"plugin", &ReadPluginColumnXml},
        {"aggregate", &ReadAggregateColumnXml},
        {std::string(), &ReadWebColumnXml}};
    return kinds;
}

CColumnXmlReader::KindReader FindKind(const std::string& type) {
    std::lock_guard<std::mutex> lock(g_kindsLock);
    auto it = Kinds().find(type);
    // An unknown type falls back to the empty key, so type="html" reads as a web column; if the
    // empty key was removed, the result is none and the column is skipped.
    if (it == Kinds().end())
        it = Kinds().find(std::string());
    return it == Kinds().end() ? nullptr : it->second;
}

} // namespace

void CColumnXmlReader::RegisterKind(const std::string& type, KindReader reader) {
    std::lock_guard<std::mutex> lock(g_kindsLock);
    // A null reader unregisters the type; unregistering "" makes unknown types skipped instead of
    // read as web columns.
    if (reader)
        Kinds()[type] = reader;
    else
        Kinds().erase(type);
}

bool CColumnXmlReader::Fail(const std::string& error) {
    m_error = error;
    // Clearing here keeps a failed read from leaving part of a set behind.
    m_entries.clear();
    return false;
}

const XML::Node* CColumnXmlReader::Parse(XML::Document& document, const char* text,
                                         std::size_t length) {
    // Reset so one reader object can parse several texts in turn, with the entry count starting
    // again at zero.
    m_entries.clear();
    m_count = 0;
    m_skipped = 0;
    m_error.clear();
    const XML::Node* root = nullptr;
    try {
        root = document.Parse(text, length);
    } catch (const XML::Exception& e) {
        Fail(std::string("not a column file: ") + e.what());
        return nullptr;
    }
    // A parse that succeeds but yields a null root counts as an empty file.
    if (root->IsNull()) {
        Fail("the column file is empty");
        return nullptr;
    }
    // A cut file would add half its columns.
    if (!document.IsComplete()) {
        Fail("the column file ends before its last element is closed");
        return nullptr;
    }
    return root;
}

bool CColumnXmlReader::ReadColumnsXml(const char* text, std::size_t length) {
    XML::Document document;
    const XML::Node* root = Parse(document, text, length);
    return root && ReadSet(*root);
}

bool CColumnXmlReader::ReadSingleColumnXml(const char* text, std::size_t length) {
    XML::Document document;
    const XML::Node* root = Parse(document, text, length);
    return root && ReadSingle(*root);
}

bool CColumnXmlReader::ReadSet(const XML::Node& root) {
    if (const XML::ChildList* children = root.GetChildren()) {
        for (const auto& child : *children) {
            const std::string& name = child->GetName();
            // Children other than "group" and "column" are ignored.
            const bool ok = name == "group"    ? ReadGroupXml(*child, nullptr)
                            : name == "column" ? ReadColumnXml(*child, nullptr)
                                               : true;
            if (!ok)
                return Fail(m_error);
        }
    }
    return true;
}

bool CColumnXmlReader::ReadSingle(const XML::Node& root) {
    if (!ReadColumnXml(root, nullptr))
        return Fail(m_error);
    return true;
}

bool CColumnXmlReader::Add(std::unique_ptr<CTreeEntry> entry, CColumnGroup* current) {
    // Counted before attaching, and groups count as well as columns, so the 100001st entry fails
    // at any depth.
    if (++m_count > kMaxEntries) {
        m_error = "the column file holds more than " + std::to_string(kMaxEntries) + " entries";
        return false;
    }
    // A nested entry is owned by its group, which takes the raw pointer; only top-level entries
    // stay in m_entries.
    if (current)
        current->AddChild(entry.release());
    else
        m_entries.push_back(std::move(entry));
    return true;
}

bool CColumnXmlReader::ReadGroupXml(const XML::Node& element, CColumnGroup* current) {
    auto owned = std::make_unique<CColumnGroup>();
    CColumnGroup* group = owned.get();
    group->SetExpanded(element.GetAttributeBool("expanded", false));
    // The group is attached before its children are read, so it counts toward the limit first, and
    // a failure below it is cleared with the rest by Fail further up.
    if (!Add(std::move(owned), current))
        return false;
    const XML::ChildList* children = element.GetChildren();
    if (!children)
        return true;
    // The XML reader caps element nesting, so this recursion is bounded.
    for (const auto& child : *children) {
        const std::string& name = child->GetName();
        bool ok = true;
        // A title may appear anywhere among the children; a later one is set after an earlier one.
        if (name == "title")
            group->SetTitle(ReadStoredTitle(*child));
        else if (name == "column")
            ok = ReadColumnXml(*child, group);
        else if (name == "group")
            ok = ReadGroupXml(*child, group);
        if (!ok)
            return false;
    }
    return true;
}

bool CColumnXmlReader::ReadColumnXml(const XML::Node& element, CColumnGroup* current) {
    KindReader reader = FindKind(element.GetAttribute("type"));
    // With no reader for the type and no fallback, the element is skipped without failing the
    // read.
    if (!reader) {
        ++m_skipped;
        return true;
    }
    std::string error;
    std::unique_ptr<CTreeEntry> column = reader(element, error);
    if (!column) {
        // A kind reader that returns nothing without a message still fails the whole read, with a
        // generic message.
        m_error = error.empty() ? "a column element could not be read" : error;
        return false;
    }
    return Add(std::move(column), current);
}

bool CColumnXmlReader::ReadForTree(const char* text, std::size_t length,
                                   std::vector<std::unique_ptr<CTreeEntry>>& entries) {
    CColumnXmlReader reader;
    XML::Document document;
    const XML::Node* root = reader.Parse(document, text, length);
    if (!root)
        return false;
    // A saved column file has the column as its root; a set holds columns and groups.
    const bool ok = root->GetName() == "column" ? reader.ReadSingle(*root) : reader.ReadSet(*root);
    if (!ok)
        return false;
    // The list is moved out to the caller; a failed read above returns before this and leaves
    // `entries` untouched.
    entries = reader.TakeEntries();
    return true;
}

void CColumnXmlReader::Install() {
    CColumnTree::SetColumnsXmlReader(&ReadForTree);
}
