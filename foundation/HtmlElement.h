#pragma once
// An element of a parsed HTML tree: its tag and its owned children.
#include "foundation/HtmlNode.h"

namespace HTML {

class Element : public Node {
public:
    // Deeper start tags are still read, but as elements without content: their content then
    // belongs to the nearest element above the limit, so hostile nesting cannot exhaust the
    // stack of the parser, the writers or the destructor.
    static constexpr int kMaxDepth = 256;

    explicit Element(Element* parent = nullptr);

    // Reads one element at "<": its start tag, then its content up to its end tag. False when
    // an end tag stands there. A skipped kind (meta, script, style, embed, frameset, and the
    // frames, objects and media whose content is fallback markup, HoldsFallbackContent) is
    // read past and left for the caller to drop. A text that ends inside the start tag throws
    // ParserExeption; one that ends inside the content leaves the element as read so far.
    bool Parse(Cursor& cursor) override;
    void CopyChildren(NodeList& out) const override;
    bool WriteToFile(CFileHandle& file, int depth) const override;
    void ResolveUrls(const std::string& base) override;
    void CollectImages(std::vector<std::string>& images) const override;
    void RelocateImages(const std::string& prefix, const std::string& suffix) override;
    void ReplaceFontColor(const std::string& startText, const std::string& endText,
                          bool enabled) override;
    bool HasChildren() const override { return !m_children.empty(); }
    TagType GetTagType() const override { return m_tag.type; }
    void BuildPattern(PatternState& state) const override;
    int CountTextNodes() const override;

    void AppendHtml(std::string& out) const override;
    void AppendInnerHtml(std::string& out) const override;
    void AppendFilteredHtml(std::string& out, bool dropUnwanted, bool dropImages) const override;
    void AppendText(std::string& out) const override;
    std::unique_ptr<Node> Clone() const override;

    const Tag& GetTag() const { return m_tag; }
    Tag& GetTag() { return m_tag; }
    Element* GetParent() const { return m_parent; }
    bool IsSelfClosed() const { return m_selfClosed != 0; }
    // True when the element ended at its own end tag (not at the end of the text or a tag of
    // an enclosing element).
    bool IsClosedByEndTag() const { return m_closedByEndTag; }
    const NodeVector& GetChildren() const { return m_children; }
    void AppendChild(std::unique_ptr<Node> child) { m_children.push_back(std::move(child)); }

    // True for the kinds the parser reads past and drops.
    static bool IsSkippedType(TagType type);
    // Reads one node at "<" into the list (the children of parent, or a top-level list when
    // parent is null). The element joins the list as soon as its start tag is read, so a text
    // that ends inside its content keeps it. Skipped kinds are dropped.
    static void ParseChild(Cursor& cursor, Element* parent, NodeVector& list);

private:
    enum class StartTag { Element, EndTag, Skipped };
    StartTag ParseStartTag(Cursor& cursor);
    void ParseContent(Cursor& cursor);
    bool HasAncestorNamed(const char* name, std::size_t length) const;
    void AppendStartTag(std::string& out, bool withAttributes) const;

    Element* m_parent;
    int m_depth;
    Tag m_tag;
    unsigned char m_selfClosed = 0;
    bool m_closedByEndTag = false;
    NodeVector m_children;
};

} // namespace HTML
