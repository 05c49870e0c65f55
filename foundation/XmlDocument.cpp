/*
 * Parses text or a whole file into a tree built in a fresh arena, and swaps that tree in only
 * after parsing succeeded. A failed parse therefore leaves the previous root, arena, version and
 * encoding untouched and records only where it stopped.
 */
#include "foundation/XmlDocument.h"

#include "foundation/XmlArena.h"
#include "foundation/XmlElement.h"
#include "foundation/XmlException.h"
#include "foundation/XmlLeafNode.h"
#include "foundation/XmlParser.h"

#include "foundation/FileHandle.h"

#include <cstdint>
#include <new>

namespace XML {

namespace {

const char kDefaultVersion[] = "1.0";
const char kDefaultEncoding[] = "Automatic";

} // namespace

Document::Document()
    : m_version(kDefaultVersion), m_encoding(kDefaultEncoding), m_line(1), m_column(1) {}

Document::~Document() = default;

Node* Document::Parse(const char* text, size_t length) {
    // Returns before touching any state, so the previous tree and the recorded position stay as
    // they were.
    if (text == nullptr || length == 0) {
        return &g_NullNode;
    }
    // The declaration of this text alone decides, so a document reused for another text does
    // not report the encoding of the previous one.
    std::string version = kDefaultVersion;
    std::string encoding = kDefaultEncoding;
    // A fresh arena per text: the previous tree stays whole until this one is built.
    auto arena = std::make_unique<Arena>();
    ElementTree root;
    bool complete = true;
    try {
        Parser parser(text, length, *arena);
        root = parser.ParseDocument(version, encoding);
        complete = parser.IsComplete();
    } catch (const Exception& e) {
        m_line = e.GetLine();
        m_column = e.GetColumn();
        throw;
    }
    m_line = 1;
    m_column = 1;
    m_version = std::move(version);
    m_encoding = std::move(encoding);
    // The old root is destroyed before its arena is replaced, since that root's nodes live in the
    // arena's pages.
    m_root.reset();
    m_arena = std::move(arena);
    m_root = std::move(root);
    m_complete = complete;
    return m_root.get();
}

Node* Document::LoadFile(const std::string& path) {
    CFileHandle file;
    if (!file.OpenForRead(path)) {
        throw Exception(m_line, m_column, "cannot open " + path);
    }
    const std::int64_t size = file.Size();
    if (size < 0 || file.Seek(0) != 0) {
        throw Exception(m_line, m_column, "cannot read " + path);
    }
    // Keeps length + 1 below from wrapping to zero.
    if (static_cast<std::uint64_t>(size) >= SIZE_MAX) {
        return &g_NullNode;
    }
    const size_t length = static_cast<size_t>(size);
    // An allocation failure gives the null node rather than throwing.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[length + 1]);
    if (!buffer) {
        return &g_NullNode;
    }
    size_t total = 0;
    while (total < length) {
        size_t done = 0;
        if (!file.Read(buffer.get() + total, length - total, done)) {
            throw Exception(m_line, m_column, "cannot read " + path);
        }
        if (done == 0) {
            break; // the file shrank meanwhile
        }
        total += done;
    }
    // total may be below length when the file shrank; Parse reads the text by its size, not up to
    // this zero.
    buffer[total] = '\0';
    file.Close();
    return Parse(buffer.get(), total);
}

Node* Document::GetRoot() const {
    return m_root ? static_cast<Node*>(m_root.get()) : &g_NullNode;
}

} // namespace XML
