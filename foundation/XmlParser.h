#pragma once
// Reads one document held in memory into an element tree, in one pass over the bytes. Used by
// XML::Document; callers parse through the document.
#include <cstddef>
#include <memory>
#include <string>

namespace XML {

class Element;

class Parser {
public:
    // Deepest element nesting accepted. The tree is built without recursion, but the
    // operations that walk it (writing, searching) recurse, and a hostile feed must not be
    // able to exhaust a worker's stack through them.
    static const size_t kMaxDepth = 256;

    Parser(const char* text, size_t length);

    // The root element; version and encoding are set only when a declaration names them.
    // Throws XML::Exception.
    std::unique_ptr<Element> ParseDocument(std::string& version, std::string& encoding);
    // False when the text ended inside the root's content (what was read is kept).
    bool IsComplete() const { return m_complete; }

private:
    [[noreturn]] void Fail(const char* at, const std::string& reason) const;

    bool AtEnd() const { return m_pos >= m_end; }
    bool LookingAt(const char* literal, size_t length) const;
    bool LookingAtNoCase(const char* lowerLiteral, size_t length) const;
    bool SkipSpaces();
    bool ParseName(std::string& name);
    bool MatchName(const std::string& name);
    const char* Find(const char* from, const char* literal, size_t length) const;

    void SkipProlog(std::string& version, std::string& encoding);
    void ParseDeclarationValue(const char* keyword, size_t keywordLength, bool isEncoding,
                               std::string& out);
    void SkipDocumentType();
    bool ParseComment(std::string* text);
    // True when at least one comment was skipped.
    bool SkipComments();
    std::unique_ptr<Element> ParseStartTag(bool& selfClosed);
    std::unique_ptr<Element> ParseRoot();

    const char* m_start;
    const char* m_pos;
    const char* m_end;
    bool m_complete = true;
};

} // namespace XML
