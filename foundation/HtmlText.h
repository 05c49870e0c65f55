/*
 * A leaf node for a run of text. It writes its text the same way for every HTML form, has no
 * children, counts as one text node and ignores URL and image work.
 */
#pragma once
// A run of text between tags, kept as written (entities not decoded).
#include "foundation/HtmlNode.h"

namespace HTML {

class Text : public Node {
public:
    Text() = default;
    // Used by Clone to copy the run as written.
    explicit Text(std::string text) : m_text(std::move(text)) {}

    // Reads up to the next tag; false when that gives nothing.
    bool Parse(Cursor& cursor) override;
    void CopyChildren(NodeList& out) const override;
    bool WriteToFile(CFileHandle& file, int depth) const override;
    void ResolveUrls(const std::string&) override {}
    void CollectImages(std::vector<std::string>&) const override {}
    void RelocateImages(const std::string&, const std::string&) override {}
    void ReplaceFontColor(const std::string& startText, const std::string& endText,
                          bool enabled) override;
    bool HasChildren() const override { return false; }
    TagType GetTagType() const override { return TagText; }
    void BuildPattern(PatternState& state) const override;
    int CountTextNodes() const override { return 1; }

    void AppendHtml(std::string& out) const override { AppendAsHtml(out); }
    void AppendInnerHtml(std::string& out) const override { AppendAsHtml(out); }
    // The filter flags play no part, since a text run has no tags or attributes to filter.
    void AppendFilteredHtml(std::string& out, bool, bool) const override { AppendAsHtml(out); }
    // Plain text goes out unchanged, without the "<" escape the HTML forms apply.
    void AppendText(std::string& out) const override { out += m_text; }
    std::unique_ptr<Node> Clone() const override { return std::make_unique<Text>(m_text); }

    const std::string& GetText() const { return m_text; }

private:
    void AppendAsHtml(std::string& out) const;

    std::string m_text;
};

} // namespace HTML
