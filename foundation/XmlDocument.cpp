#include "foundation/XmlDocument.h"

#include "foundation/XmlElement.h"
#include "foundation/XmlException.h"
#include "foundation/XmlLeafNode.h"
#include "foundation/XmlParser.h"

#include <cstdio>
#include <new>

namespace XML {

namespace {

const char kDefaultVersion[] = "1.0";
const char kDefaultEncoding[] = "Automatic";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

Document::Document()
    : m_version(kDefaultVersion), m_encoding(kDefaultEncoding), m_line(1), m_column(1) {}

Document::~Document() = default;

Node* Document::Parse(const char* text, size_t length) {
    if (text == nullptr || length == 0) {
        return &g_NullNode;
    }
    // The declaration of this text alone decides, so a document reused for another text does
    // not report the encoding of the previous one.
    std::string version = kDefaultVersion;
    std::string encoding = kDefaultEncoding;
    std::unique_ptr<Element> root;
    try {
        Parser parser(text, length);
        root = parser.ParseDocument(version, encoding);
    } catch (const Exception& e) {
        m_line = e.GetLine();
        m_column = e.GetColumn();
        throw;
    }
    m_line = 1;
    m_column = 1;
    m_version = std::move(version);
    m_encoding = std::move(encoding);
    m_root = std::move(root);
    return m_root.get();
}

Node* Document::LoadFile(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        throw Exception(m_line, m_column, "cannot open " + path);
    }
    if (std::fseek(file.get(), 0, SEEK_END) != 0) {
        throw Exception(m_line, m_column, "cannot read " + path);
    }
    const long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        throw Exception(m_line, m_column, "cannot read " + path);
    }
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[static_cast<size_t>(size) + 1]);
    if (!buffer) {
        return &g_NullNode;
    }
    const size_t read = std::fread(buffer.get(), 1, static_cast<size_t>(size), file.get());
    buffer[read] = '\0';
    file.reset();
    return Parse(buffer.get(), read);
}

Node* Document::GetRoot() const {
    return m_root ? m_root.get() : &g_NullNode;
}

} // namespace XML
