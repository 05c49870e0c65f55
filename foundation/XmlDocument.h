#pragma once
// A parsed XML document: the root element it owns, the version and encoding its declaration
// named, and where the last failed parse stopped.
#include "foundation/XmlNode.h"
#include "foundation/XmlParser.h"

#include <cstddef>
#include <memory>
#include <string>

namespace XML {

class Document {
public:
    Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    virtual ~Document();

    // Parses the text (which need not be zero-terminated) and returns the new root, which the
    // document keeps, replacing the previous one. A null or empty text returns the null node and
    // changes nothing. Throws XML::Exception; the previous root is then still held. Names are
    // lower-cased; entities are left as written.
    Node* Parse(const char* text, size_t length);
    Node* Parse(const std::string& text) { return Parse(text.data(), text.size()); }
    // Reads a whole file and parses it. A file that cannot be opened throws XML::Exception; an
    // empty file or one too large to hold in memory gives the null node.
    Node* LoadFile(const std::string& path);

    // The root, or the null node before the first successful parse.
    Node* GetRoot() const;
    // "1.0" and "Automatic" unless the declaration named others; the encoding is lower-cased.
    std::string GetVersion() const { return m_version; }
    std::string GetEncoding() const { return m_encoding; }
    // Where the last failed parse stopped (1-based), else 1 and 1.
    int GetLine() const { return m_line; }
    int GetColumn() const { return m_column; }
    // False when the last parsed text was cut inside the root's content: the tree holds what
    // came before the cut. Readers that must not act on half a file test this.
    bool IsComplete() const { return m_complete; }

private:
    // The nodes of the root's tree live here; declared first so it outlives them.
    std::unique_ptr<Arena> m_arena;
    ElementTree m_root;
    std::string m_version;
    std::string m_encoding;
    int m_line;
    int m_column;
    bool m_complete = true;
};

} // namespace XML
