#pragma once
// The blog editor's design view: the entry's HTML loaded into and read back from an editing
// surface, the document's editing commands, and built HTML pasted around the selection.
// Nothing is reported: without a document, or for a command the document does not support
// or enable, an operation does nothing.
#include "blog/HtmlEditingSurface.h"
#include "foundation/Charset.h"

#include <string>
#include <vector>

class CHtmlEditor {
public:
    CHtmlEditor() = default;
    virtual ~CHtmlEditor() = default;
    CHtmlEditor(const CHtmlEditor&) = delete;
    CHtmlEditor& operator=(const CHtmlEditor&) = delete;

    // The surface is the caller's; nullptr unbinds.
    void SetSurface(IHtmlEditingSurface* surface) { m_surface = surface; }
    IHtmlEditingSurface* GetSurface() const { return m_surface; }

    // The entry's HTML as UTF-8, the form the editor keeps it in and the surface holds, so a
    // round trip keeps every character whatever the encoding setting. A byte that is no part
    // of a UTF-8 sequence goes in as U+FFFD.
    void SetHtml(const std::string& html);
    std::string GetHtml() const;
    // As GetHtml, but false when there is no document to read (the caller keeps its own copy
    // rather than taking an empty text for the entry).
    bool ReadHtml(std::string& text) const;

    bool ExecCommand(const std::string& name);
    void Bold() { ExecCommand("Bold"); }
    void Italic() { ExecCommand("Italic"); }
    void Underline() { ExecCommand("Underline"); }
    void JustifyLeft() { ExecCommand("JustifyLeft"); }
    void JustifyCenter() { ExecCommand("JustifyCenter"); }
    void JustifyRight() { ExecCommand("JustifyRight"); }
    void Cut() { ExecCommand("Cut"); }
    void Copy() { ExecCommand("Copy"); }
    void Paste() { ExecCommand("Paste"); }
    void InsertHorizontalRule() { ExecCommand("InsertHorizontalRule"); }
    void Undo() { ExecCommand("Undo"); }
    void InsertOrderedList() { ExecCommand("InsertOrderedList"); }
    void InsertUnorderedList() { ExecCommand("InsertUnorderedList"); }
    void SelectAll() { ExecCommand("SelectAll"); }
    void SetForeColor(const std::string& color);

    // "Heading 1" to "Heading 3" when the document offers that block format by that name.
    void Heading1() { Heading(1); }
    void Heading2() { Heading(2); }
    void Heading3() { Heading(3); }

    void PasteHtml(const std::string& opening, const std::string& closing);
    void BlockQuote() { PasteHtml("<blockquote>", "</blockquote>"); }
    void Subscript() { PasteHtml("<sub>", "</sub>"); }
    void Superscript() { PasteHtml("<sup>", "</sup>"); }
    // Justify as the source view does: a division around the selection.
    void JustifyFull() { PasteHtml("<div align=\"justify\">", "</div>"); }
    void InsertLineBreak() { PasteHtml("<br>", ""); }
    void WrapLink(const std::string& openingTag) { PasteHtml(openingTag, "</a>"); }
    // Built HTML (a table, an image) in front of the selection, which stays after it.
    void InsertHtml(const std::string& html) { PasteHtml(html, ""); }

    const std::vector<std::string>& GetBlockFormats() const { return m_blockFormats; }

private:
    void Heading(int level);

    IHtmlEditingSurface* m_surface = nullptr;
    std::vector<std::string> m_blockFormats;
};
