#pragma once
// Reads one document held in memory into an element tree, in one pass over the bytes. Used by
// XML::Document; callers parse through the document.
#include "foundation/XmlAttribute.h"
#include "foundation/XmlNode.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace XML {

class Arena;
class Element;
class Text;
// A parsed tree: its nodes live in the arena given to the parser, which must outlive it.
typedef std::unique_ptr<Element, NodeRelease> ElementTree;

class Parser {
public:
    // Deepest element nesting accepted. The tree is built without recursion, but the
    // operations that walk it (writing, searching) recurse, and a hostile feed must not be
    // able to exhaust a worker's stack through them.
    static const size_t kMaxDepth = 256;

    // The nodes are built in `arena`.
    Parser(const char* text, size_t length, Arena& arena);

    // The root element; version and encoding are set only when a declaration names them.
    // Throws XML::Exception.
    ElementTree ParseDocument(std::string& version, std::string& encoding);
    // False when the text ended inside the root's content (what was read is kept).
    bool IsComplete() const { return m_complete; }

private:
    [[noreturn]] void Fail(const char* at, const std::string& reason) const;

    bool AtEnd() const { return m_pos >= m_end; }
    bool LookingAt(const char* literal, size_t length) const;
    bool LookingAtNoCase(const char* lowerLiteral, size_t length) const;
    bool SkipSpaces();
    // A name at the position, lower-cased: the document's one string of that name, or nullptr
    // (nothing read) when no name starts here.
    const std::string* ParseName();
    bool MatchName(const std::string& name);
    const char* Find(const char* from, const char* literal, size_t length) const;

    void SkipProlog(std::string& version, std::string& encoding);
    void ParseDeclarationValue(const char* keyword, size_t keywordLength, bool isEncoding,
                               std::string& out);
    void SkipDocumentType();
    // Reads a comment when one starts here; its text, trimmed, is [*body, *bodyEnd) when asked.
    bool ParseComment(const char** body, const char** bodyEnd);
    // True when at least one comment was skipped.
    bool SkipComments();
    template <class T, class... Args> T* New(Args&&... args);
    Text* NewText(const char* begin, const char* end);
    // A copy of the text in the arena, or a shared one when it is nothing but blanks.
    const char* KeepText(const char* begin, std::size_t size);
    // The element is added to `parent` (or made the root) before its attributes are read, so
    // a failure inside the tag leaves nothing unowned.
    Element* ParseStartTag(Element* parent, ElementTree& root, bool& selfClosed);
    ElementTree ParseRoot();

    Arena& m_arena;
    // Attributes of the tag in hand, copied into the arena in one piece.
    std::vector<Attribute> m_attributes;
    // The names met so far by a hash of their bytes, one per slot: a name that finds its own
    // in its slot shares it, any other gets a string of its own and takes the slot. A feed
    // names its elements with a few dozen names, and a hostile one cannot make a look-up
    // cost more than one compare.
    static const std::size_t kNameSlots = 512;
    const std::string* m_names[kNameSlots] = {};
    const char* m_start;
    const char* m_pos;
    const char* m_end;
    bool m_complete = true;
};

} // namespace XML
