#pragma once
// A node of a parsed HTML tree: an element (HTML::Element) or a text run (HTML::Text).
#include "foundation/HtmlTag.h"

#include <memory>
#include <string>
#include <vector>

class CFileHandle;

namespace HTML {

class Cursor;
class NodeList;
struct PatternState;

class Node {
public:
    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node() = default;

    // Reads this node at the cursor. False when the text there is not such a node.
    virtual bool Parse(Cursor& cursor) = 0;
    std::string ToHtml() const;
    std::string InnerHtml() const;
    std::string ToFilteredHtml(bool dropUnwanted, bool dropImages) const;
    // Replaces the list's nodes with copies of this node's children.
    virtual void CopyChildren(NodeList& out) const = 0;
    virtual bool WriteToFile(CFileHandle& file, int depth) const = 0;
    virtual void ResolveUrls(const std::string& base) = 0;
    virtual void CollectImages(std::vector<std::string>& images) const = 0;
    virtual void RelocateImages(const std::string& prefix, const std::string& suffix) = 0;
    virtual void ReplaceFontColor(const std::string& startText, const std::string& endText,
                                  bool enabled) = 0;
    virtual bool HasChildren() const = 0;
    virtual TagType GetTagType() const = 0;
    virtual void BuildPattern(PatternState& state) const = 0;
    virtual int CountTextNodes() const = 0;
    std::string ToText() const;

    // The writers append to one growing buffer, so a whole tree costs one string rather than
    // one per node and level.
    virtual void AppendHtml(std::string& out) const = 0;
    virtual void AppendInnerHtml(std::string& out) const = 0;
    virtual void AppendFilteredHtml(std::string& out, bool dropUnwanted, bool dropImages) const = 0;
    virtual void AppendText(std::string& out) const = 0;
    virtual std::unique_ptr<Node> Clone() const = 0;
};

using NodeVector = std::vector<std::unique_ptr<Node>>;

} // namespace HTML
