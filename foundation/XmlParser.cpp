/*
 * Parses an in-memory document in one forward pass into an element tree whose nodes, attribute
 * blocks and copied texts live in the arena. ParseDocument jumps to the first '<', SkipProlog
 * passes over declarations, instructions, a document type and comments, ParseRoot builds the tree
 * with an explicit stack of open elements, and trailing comments are skipped last. Names are
 * lower-cased and shared through the m_names slots, so end tags and look-ups compare against one
 * stored string. Every error goes through Fail, which works out line and column and throws; text
 * cut off inside content is not an error but clears m_complete.
 */
#include "foundation/XmlParser.h"

#include "foundation/XmlArena.h"
#include "foundation/XmlElement.h"
#include "foundation/XmlException.h"
#include "foundation/XmlLeafNode.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace XML {

namespace {

enum : unsigned char { kNameStart = 1, kNameChar = 2, kSpace = 4, kLetter = 8 };

// Built at compile time. Bytes left unset, including every byte from 0x80 up, have no class, so no
// name can hold a non-ASCII byte. Digits, '-' and '.' may continue a name but not start it;
// kLetter is only tested for the first byte of an encoding name.
struct CharClasses {
    unsigned char bits[256];
    constexpr CharClasses() : bits() {
        for (int c = 'a'; c <= 'z'; ++c) {
            bits[c] = kNameStart | kNameChar | kLetter;
            bits[c - 'a' + 'A'] = kNameStart | kNameChar | kLetter;
        }
        for (int c = '0'; c <= '9'; ++c) {
            bits[c] = kNameChar;
        }
        bits[static_cast<unsigned char>('_')] = kNameStart | kNameChar;
        bits[static_cast<unsigned char>(':')] = kNameStart | kNameChar;
        bits[static_cast<unsigned char>('-')] = kNameChar;
        bits[static_cast<unsigned char>('.')] = kNameChar;
        for (char c : {' ', '\t', '\n', '\r', '\v', '\f'}) {
            bits[static_cast<unsigned char>(c)] = kSpace;
        }
    }
};

constexpr CharClasses kClasses;

inline bool Has(char c, unsigned char bit) {
    return (kClasses.bits[static_cast<unsigned char>(c)] & bit) != 0;
}

// ASCII only, so it folds exactly what the name hash folds and leaves every other byte unchanged.
inline char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Text runs lose tabs and line breaks at both ends; spaces are kept.
inline bool IsTrimmed(char c) {
    return c == '\t' || c == '\n' || c == '\r';
}

inline void Trim(const char*& begin, const char*& end) {
    while (begin < end && IsTrimmed(*begin)) {
        ++begin;
    }
    while (end > begin && IsTrimmed(end[-1])) {
        --end;
    }
}

// Also true for an empty range, so back-to-back tags, or tags separated only by CR and LF, produce
// no text node.
inline bool LineBreaksOnly(const char* begin, const char* end) {
    for (; begin < end; ++begin) {
        if (*begin != '\n' && *begin != '\r') {
            return false;
        }
    }
    return true;
}

} // namespace

Parser::Parser(const char* text, size_t length, Arena& arena)
    : m_arena(arena), m_start(text), m_pos(text), m_end(text + length) {}

// Placement into arena memory: the arena goes first to the node's arena constructor, so Release
// later leaves the node to the arena instead of deleting it.
template <class T, class... Args> T* Parser::New(Args&&... args) {
    return new (m_arena.Allocate(sizeof(T))) T(m_arena, std::forward<Args>(args)...);
}

const char* Parser::KeepText(const char* begin, size_t size) {
    // Indentation between child elements trims to a run of blanks, one for nearly every
    // element of a pretty-printed feed: those share one constant text instead of a copy each.
    static const char kBlanks[] =
        "                                                                ";
    // Callers pass a size of at least 1. Comparing the first and last byte rejects most texts
    // before memcmp, and `size < sizeof(kBlanks)` allows at most the constant's length because
    // sizeof also counts its NUL. A 4-byte run of spaces returns kBlanks itself; readers use the
    // stored size, never the NUL.
    if (size < sizeof(kBlanks) && begin[0] == ' ' && begin[size - 1] == ' ' &&
        std::memcmp(begin, kBlanks, size) == 0) {
        return kBlanks;
    }
    return m_arena.CopyText(begin, size);
}

// An empty range leaves the raw pointer null, so the node reads back as the shared empty text.
Text* Parser::NewText(const char* begin, const char* end) {
    Text* text = New<Text>();
    const size_t size = static_cast<size_t>(end - begin);
    if (size != 0) {
        text->SetRawValue(KeepText(begin, size), size);
    }
    return text;
}

void Parser::Fail(const char* at, const std::string& reason) const {
    // Line and column are worked out only here, so the fast paths never count them. A CR LF
    // pair or a lone CR ends a line like an LF.
    int line = 1;
    int column = 1;
    for (const char* p = m_start; p < at && p < m_end; ++p) {
        if (*p == '\n') {
            ++line;
            column = 1;
        } else if (*p == '\r') {
            if (p + 1 < m_end && p[1] == '\n') {
                continue;
            }
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    throw Exception(line, column, reason);
}

// The length test comes first so memcmp never reads past m_end.
bool Parser::LookingAt(const char* literal, size_t length) const {
    return static_cast<size_t>(m_end - m_pos) >= length && std::memcmp(m_pos, literal, length) == 0;
}

// Only the input is folded, so `lowerLiteral` must already be lower-case.
bool Parser::LookingAtNoCase(const char* lowerLiteral, size_t length) const {
    if (static_cast<size_t>(m_end - m_pos) < length) {
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        if (Lower(m_pos[i]) != lowerLiteral[i]) {
            return false;
        }
    }
    return true;
}

// Returns whether anything was skipped; callers use that to require a blank before an attribute or
// declaration keyword.
bool Parser::SkipSpaces() {
    const char* from = m_pos;
    while (m_pos < m_end && Has(*m_pos, kSpace)) {
        ++m_pos;
    }
    return m_pos != from;
}

// A hash of the case-folded bytes picks one slot. A hit needs the same length and the same bytes
// ignoring case; a miss stores a new lower-cased string in the arena and makes it the slot's
// occupant.
const std::string* Parser::ParseName() {
    if (AtEnd() || !Has(*m_pos, kNameStart)) {
        return nullptr;
    }
    const char* begin = m_pos;
    // Setting the 0x20 bit folds case for letters and maps every other byte to itself or to
    // a byte no name holds, so names equal but for case hash alike.
    std::uint32_t hash = 2166136261u;
    do {
        hash = (hash ^ (static_cast<unsigned char>(*m_pos) | 0x20u)) * 16777619u;
        ++m_pos;
    } while (m_pos < m_end && Has(*m_pos, kNameChar));
    const size_t size = static_cast<size_t>(m_pos - begin);
    // A colliding name evicts the occupant, whose string still lives in the arena and is still
    // used by earlier nodes. The same name can thus end up with two strings, so names must be
    // compared by content, never by pointer.
    const std::string*& slot = m_names[hash % kNameSlots];
    if (slot != nullptr && slot->size() == size) {
        const char* known = slot->data();
        size_t i = 0;
        // The stored name is already lower-case, so only the input bytes are folded.
        while (i < size && Lower(begin[i]) == known[i]) {
            ++i;
        }
        if (i == size) {
            return slot;
        }
    }
    std::string name(begin, size);
    for (char& c : name) {
        c = Lower(c);
    }
    slot = &m_arena.KeepName(std::move(name));
    return slot;
}

// Reads the whole name at the position before comparing, so "</itemx>" does not match "item" even
// though it begins with it. The position moves only on a match.
bool Parser::MatchName(const std::string& name) {
    const char* p = m_pos;
    if (p >= m_end || !Has(*p, kNameStart)) {
        return false;
    }
    const char* end = p + 1;
    while (end < m_end && Has(*end, kNameChar)) {
        ++end;
    }
    if (static_cast<size_t>(end - p) != name.size()) {
        return false;
    }
    for (size_t i = 0; i < name.size(); ++i) {
        if (Lower(p[i]) != name[i]) {
            return false;
        }
    }
    m_pos = end;
    return true;
}

// Each candidate comes from memchr on the first byte. A hit with fewer than `length` bytes left
// ends the search, since no later hit can fit either. `length` must be at least 1.
const char* Parser::Find(const char* from, const char* literal, size_t length) const {
    while (from < m_end) {
        const char* hit = static_cast<const char*>(
            std::memchr(from, literal[0], static_cast<size_t>(m_end - from)));
        if (hit == nullptr || static_cast<size_t>(m_end - hit) < length) {
            return nullptr;
        }
        if (std::memcmp(hit, literal, length) == 0) {
            return hit;
        }
        from = hit + 1;
    }
    return nullptr;
}

ElementTree Parser::ParseDocument(std::string& version, std::string& encoding) {
    // Bytes before the first '<' are ignored. `version` and `encoding` stay untouched unless a
    // declaration supplies them.
    const char* first = static_cast<const char*>(std::memchr(m_pos, '<', m_end - m_pos));
    if (first == nullptr) {
        Fail(m_end, "no markup in the document");
    }
    m_pos = first;
    SkipProlog(version, encoding);
    ElementTree root = ParseRoot();
    // Only an unclosed comment after the root is an error; anything else there is ignored.
    SkipComments();
    return root;
}

// Each round skips at most one "<?xml" instruction and one document type, then any comments, and
// the loop repeats until a round skips nothing. An instruction that does not begin with "<?xml" is
// not skipped here, so ParseRoot then reports that a root element was expected.
void Parser::SkipProlog(std::string& version, std::string& encoding) {
    for (;;) {
        bool any = false;
        SkipSpaces();
        if (LookingAtNoCase("<?xml", 5)) {
            const char* instruction = m_pos;
            m_pos += 5;
            any = true;
            // Only "<?xml" followed by a blank or '?' counts as the declaration; "<?xml-stylesheet
            // ..." falls to the else branch.
            if (!AtEnd() && (Has(*m_pos, kSpace) || *m_pos == '?')) {
                ParseDeclarationValue("version", 7, false, version);
                ParseDeclarationValue("encoding", 8, true, encoding);
                SkipSpaces();
                // After version and encoding, everything up to the first '>' is passed over
                // without being checked.
                const char* close =
                    static_cast<const char*>(std::memchr(m_pos, '>', m_end - m_pos));
                if (close == nullptr) {
                    Fail(m_end, "XML declaration not closed");
                }
                m_pos = close + 1;
            } else {
                // Another instruction of the xml family (a style sheet, say): it ends at "?>",
                // not at a ">" inside one of its quoted values.
                const char* close = Find(m_pos, "?>", 2);
                if (close == nullptr) {
                    m_pos = instruction;
                    Fail(m_end, "processing instruction not closed");
                }
                m_pos = close + 2;
            }
        }
        SkipSpaces();
        if (LookingAtNoCase("<!doctype", 9)) {
            m_pos += 9;
            SkipDocumentType();
            any = true;
        }
        // Comments count as progress too: a style sheet after a comment is still skipped.
        if (!SkipComments() && !any) {
            return;
        }
    }
}

// A keyword needs a blank before it; with none, the position is restored and nothing is read. The
// value may hold only name bytes between matching quotes, so version="1.0" is read,
// encoding="UTF-8" is stored as "utf-8", and an empty value fails.
void Parser::ParseDeclarationValue(const char* keyword, size_t keywordLength, bool isEncoding,
                                   std::string& out) {
    const char* before = m_pos;
    if (!SkipSpaces()) {
        m_pos = before;
        return;
    }
    // A keyword that does not match leaves the blanks skipped, so an encoding written before
    // the version is not recorded.
    if (!LookingAt(keyword, keywordLength)) {
        return;
    }
    m_pos += keywordLength;
    SkipSpaces();
    if (AtEnd() || *m_pos != '=') {
        Fail(m_pos, std::string("'=' expected after ") + keyword);
    }
    ++m_pos;
    SkipSpaces();
    if (AtEnd()) {
        Fail(m_end, std::string("value of ") + keyword + " missing");
    }
    const char quote = *m_pos;
    if (quote != '"' && quote != '\'') {
        Fail(m_pos, std::string("value of ") + keyword + " not quoted");
    }
    const char* begin = ++m_pos;
    if (isEncoding && (AtEnd() || !Has(*m_pos, kLetter))) {
        Fail(m_pos, "encoding name must begin with a letter");
    }
    while (m_pos < m_end && Has(*m_pos, kNameChar)) {
        ++m_pos;
    }
    if (m_pos == begin || AtEnd() || *m_pos != quote) {
        Fail(m_pos, std::string("malformed ") + keyword + " value");
    }
    out.assign(begin, m_pos);
    if (isEncoding) {
        for (char& c : out) {
            c = Lower(c);
        }
    }
    ++m_pos;
}

// Depth starts at 1 for the "<!doctype" already consumed. Each other '<' raises it and each '>'
// lowers it, while '[' and ']' are not tracked. Example: <!DOCTYPE a [<!ENTITY x "y>">]> goes to 2
// at '<', skips the quoted "y>", drops to 1 at the entity's '>', then reaches 0 at the final '>'.
void Parser::SkipDocumentType() {
    // Nested declarations are skipped to their own ">"; quoted literals, comments and
    // instructions inside are stepped over whole, since they may hold any ">" or "<".
    int depth = 1;
    while (depth > 0) {
        if (AtEnd()) {
            Fail(m_end, "document type not closed");
        }
        const char c = *m_pos;
        if (c == '"' || c == '\'') {
            const char* close =
                static_cast<const char*>(std::memchr(m_pos + 1, c, m_end - m_pos - 1));
            if (close == nullptr) {
                Fail(m_end, "literal in the document type not closed");
            }
            m_pos = close + 1;
        } else if (c == '<') {
            if (LookingAt("<!--", 4)) {
                const char* close = Find(m_pos + 4, "-->", 3);
                if (close == nullptr) {
                    Fail(m_end, "comment not closed");
                }
                m_pos = close + 3;
            } else if (LookingAt("<?", 2)) {
                const char* close = Find(m_pos + 2, "?>", 2);
                if (close == nullptr) {
                    Fail(m_end, "processing instruction not closed");
                }
                m_pos = close + 2;
            } else {
                ++depth;
                ++m_pos;
            }
        } else {
            if (c == '>') {
                --depth;
            }
            ++m_pos;
        }
    }
}

// Only tabs and line breaks are trimmed from the body, and a "--" inside it is not checked.
bool Parser::ParseComment(const char** body, const char** bodyEnd) {
    if (!LookingAt("<!--", 4)) {
        return false;
    }
    const char* begin = m_pos + 4;
    const char* close = Find(begin, "-->", 3);
    if (close == nullptr) {
        Fail(m_end, "comment not closed");
    }
    if (body != nullptr) {
        const char* end = close;
        Trim(begin, end);
        *body = begin;
        *bodyEnd = end;
    }
    m_pos = close + 3;
    return true;
}

// Blanks are consumed even when no comment follows them.
bool Parser::SkipComments() {
    bool any = false;
    for (;;) {
        SkipSpaces();
        if (!ParseComment(nullptr, nullptr)) {
            return any;
        }
        any = true;
    }
}

Element* Parser::ParseStartTag(Element* parent, ElementTree& root, bool& selfClosed) {
    ++m_pos; // "<"
    const std::string* name = ParseName();
    if (name == nullptr) {
        Fail(m_pos, "element name expected");
    }
    Element* element = New<Element>(*name);
    if (parent != nullptr) {
        parent->m_children.PushBack(element);
    } else {
        root.reset(element);
    }
    // The vector is reused across tags, so its capacity survives and only its contents are reset.
    m_attributes.clear();
    const std::string* attributeName;
    // The loop ends at the first missing blank or missing name. In <a b="1"c="2">, no blank
    // follows "1", so the loop stops at 'c' and the closing check fails there.
    while (SkipSpaces() && (attributeName = ParseName()) != nullptr) {
        SkipSpaces();
        if (AtEnd() || *m_pos != '=') {
            Fail(m_pos, "'=' expected after attribute " + *attributeName);
        }
        ++m_pos;
        SkipSpaces();
        if (AtEnd() || (*m_pos != '"' && *m_pos != '\'')) {
            Fail(m_pos, "value of attribute " + *attributeName + " not quoted");
        }
        const char* begin = m_pos + 1;
        const char* close = static_cast<const char*>(
            std::memchr(begin, *m_pos, static_cast<size_t>(m_end - begin)));
        if (close == nullptr) {
            Fail(m_end, "value of attribute " + *attributeName + " not closed");
        }
        const size_t valueSize = static_cast<size_t>(close - begin);
        // The value bytes are kept exactly as written, and an empty value is a null view of size
        // 0. Repeated names are all stored in order, so a look-up finds the first one.
        m_attributes.emplace_back(
            *attributeName,
            std::string_view(valueSize != 0 ? KeepText(begin, valueSize) : nullptr, valueSize));
        m_pos = close + 1;
    }
    if (!m_attributes.empty()) {
        // Views only: the element neither owns nor frees them.
        auto* stored =
            static_cast<Attribute*>(m_arena.Allocate(sizeof(Attribute) * m_attributes.size()));
        // Copies the attributes into one contiguous block in the arena, so the vector can be
        // reused for the next tag.
        std::uninitialized_copy(m_attributes.begin(), m_attributes.end(), stored);
        element->m_attributes = AttributeList(stored, m_attributes.size());
    }
    if (AtEnd()) {
        Fail(m_end, "start tag not closed");
    }
    if (*m_pos == '>') {
        ++m_pos;
        selfClosed = false;
    } else if (*m_pos == '/' && m_pos + 1 < m_end && m_pos[1] == '>') {
        m_pos += 2;
        selfClosed = true;
    } else {
        // When '/' is not followed by '>', the error is reported just after the '/'.
        Fail(m_pos + (*m_pos == '/' ? 1 : 0), "start tag not closed by '>' or '/>'");
    }
    return element;
}

ElementTree Parser::ParseRoot() {
    // Runs after SkipProlog, so the next bytes must already be '<' and a name start.
    if (m_end - m_pos < 2 || *m_pos != '<' || !Has(m_pos[1], kNameStart)) {
        Fail(m_pos, "root element expected");
    }
    bool selfClosed = false;
    ElementTree root;
    ParseStartTag(nullptr, root, selfClosed);
    if (selfClosed) {
        return root;
    }
    // The elements whose content is being read, innermost last: the tree is built without
    // recursion, so the nesting cap is the only limit on depth.
    std::vector<Element*> open;
    open.reserve(32);
    open.push_back(root.get());
    // Start of the text since the last markup; each loop round handles one '<' and the run before
    // it.
    const char* run = m_pos;
    while (!open.empty()) {
        Element* current = open.back();
        const char* lt =
            static_cast<const char*>(std::memchr(m_pos, '<', static_cast<size_t>(m_end - m_pos)));
        if (lt == nullptr) {
            // Cut off inside content: keep what was read, drop the run in hand.
            m_pos = m_end;
            // Elements still open stay in the tree as read, and their pending text is dropped.
            m_complete = false;
            break;
        }
        m_pos = lt;
        const char* begin = run;
        const char* end = lt;
        // A run of only CR and LF is dropped. Any other run is trimmed of tabs and line breaks, so
        // "\n  " becomes two spaces, which KeepText shares.
        const bool keepRun = !LineBreaksOnly(begin, end);
        if (keepRun) {
            Trim(begin, end);
        }
        if (lt + 1 < m_end && lt[1] == '/') {
            m_pos = lt + 2;
            // Compared ignoring case against the stored lower-cased name; blanks may come before
            // '>'.
            if (!MatchName(*current->m_name)) {
                Fail(m_pos, "end tag does not match <" + *current->m_name + ">");
            }
            SkipSpaces();
            if (AtEnd() || *m_pos != '>') {
                Fail(m_pos, "end tag not closed by '>'");
            }
            ++m_pos;
            if (keepRun) {
                // A leaf's closing text becomes its own value instead of a child, replacing an
                // earlier CDATA value and clearing the flag. Example: <a><![CDATA[x]]>y</a> ends
                // with the value "y" and flag 0, while a run that trims to empty (a lone tab)
                // keeps "x".
                if (current->m_children.empty()) {
                    if (begin != end) {
                        current->SetRawValue(KeepText(begin, static_cast<size_t>(end - begin)),
                                             static_cast<size_t>(end - begin));
                        current->m_cdata = 0;
                    }
                } else {
                    // In mixed content the closing text becomes a Text child after the others, and
                    // it may be empty when the run trimmed away.
                    current->m_children.PushBack(NewText(begin, end));
                }
            }
            open.pop_back();
        } else {
            // Text before any child markup always becomes a child, so <a>x<b/></a> holds a Text
            // "x" and then b.
            if (keepRun) {
                current->m_children.PushBack(NewText(begin, end));
            }
            if (LookingAt("<!--", 4)) {
                const char* body;
                const char* bodyEnd;
                ParseComment(&body, &bodyEnd);
                Comment* comment = New<Comment>();
                if (body != bodyEnd) {
                    const size_t size = static_cast<size_t>(bodyEnd - body);
                    comment->SetRawValue(m_arena.CopyText(body, size), size);
                }
                current->m_children.PushBack(comment);
            } else if (LookingAt("<![CDATA[", 9)) {
                const char* body = m_pos + 9;
                const char* close = Find(body, "]]>", 3);
                if (close == nullptr) {
                    Fail(m_end, "CDATA section not closed");
                }
                m_pos = close + 3;
                Trim(body, close);
                if (body != close) {
                    current->SetRawValue(m_arena.CopyText(body, static_cast<size_t>(close - body)),
                                         static_cast<size_t>(close - body));
                    current->m_cdata = 1;
                }
            } else if (lt + 1 < m_end && Has(lt[1], kNameStart)) {
                bool selfClosed = false;
                Element* raw = ParseStartTag(current, root, selfClosed);
                if (!selfClosed) {
                    // The root counts as open, so 256 open elements is the limit. A self-closed
                    // element is never pushed, so it may sit one level deeper.
                    if (open.size() >= kMaxDepth) {
                        Fail(lt, "elements nested too deeply");
                    }
                    open.push_back(raw);
                }
            } else {
                // Any other markup in content fails here, such as "<?pi", "<!DOCTYPE" or a '<'
                // followed by a blank.
                Fail(lt + 1 < m_end ? lt + 1 : m_end, "unexpected markup in element content");
            }
        }
        // The next text run starts right after the markup just handled.
        run = m_pos;
    }
    return root;
}

} // namespace XML
