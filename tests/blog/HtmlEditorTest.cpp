// The design view's logic over a fake editing surface: what it asks the document, what it
// runs, and what it pastes.
#include "blog/BlogPreview.h"
#include "blog/HtmlEditor.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// A document whose body is a string, whose selection is a string, and which records every
// command it runs.
class FakeSurface : public IHtmlEditingSurface {
public:
    bool SetBodyHtml(const std::string& html) override {
        body = html;
        return hasDocument;
    }
    bool GetBodyHtml(std::string& html) override {
        html = body;
        return hasDocument;
    }
    bool QueryCommand(const std::string& name, bool& supported, bool& enabled) override {
        supported = hasDocument && unsupported.count(name) == 0;
        enabled = hasDocument && disabled.count(name) == 0;
        return hasDocument;
    }
    bool ExecCommand(const std::string& name, const std::string* value) override {
        log.push_back(value ? name + "=" + *value : name);
        return true;
    }
    bool GetBlockFormats(std::vector<std::string>& names) override {
        names = formats;
        return hasDocument;
    }
    bool QueryBlockFormat(bool& supported, bool& enabled) override {
        supported = enabled = blockFormatEnabled;
        return hasDocument;
    }
    bool SetBlockFormat(const std::string& name) override {
        log.push_back("FormatBlock=" + name);
        return true;
    }
    bool GetSelectionHtml(std::string& html) override {
        html = selection;
        return hasDocument;
    }
    bool PasteHtml(const std::string& html) override {
        log.push_back("paste:" + html);
        return true;
    }

    bool hasDocument = true;
    bool blockFormatEnabled = true;
    std::string body;
    std::string selection;
    std::vector<std::string> formats = {"Normal", "Heading 1", "Heading 2", "Heading 3"};
    std::set<std::string> unsupported;
    std::set<std::string> disabled;
    std::vector<std::string> log;
};

TEST(HtmlEditor, CommandsRunOnlyWhenSupportedAndEnabled) {
    FakeSurface surface;
    CHtmlEditor editor;
    editor.Bold(); // no surface: nothing
    editor.SetSurface(&surface);
    surface.unsupported = {"Italic"};
    surface.disabled = {"Underline"};
    editor.Bold();
    editor.Italic();
    editor.Underline();
    editor.JustifyCenter();
    editor.InsertUnorderedList();
    editor.SetForeColor("#00FF00");
    const std::vector<std::string> expected = {"Bold", "JustifyCenter", "InsertUnorderedList",
                                               "ForeColor=#00FF00"};
    EXPECT_EQ(expected, surface.log);
    surface.hasDocument = false;
    surface.log.clear();
    editor.Bold();
    editor.BlockQuote();
    editor.Heading1();
    EXPECT_TRUE(surface.log.empty());
    EXPECT_EQ("", editor.GetHtml());
}

TEST(HtmlEditor, HeadingsByTheDocumentsOwnNames) {
    FakeSurface surface;
    CHtmlEditor editor;
    editor.SetSurface(&surface);
    editor.Heading2();
    EXPECT_EQ(std::vector<std::string>{"FormatBlock=Heading 2"}, surface.log);
    EXPECT_EQ(4u, editor.GetBlockFormats().size());
    // A document in another language offers other names: nothing happens.
    surface.log.clear();
    surface.formats = {"Normal", "\xC3\x9C"
                                 "berschrift 1"};
    editor.Heading1();
    EXPECT_TRUE(surface.log.empty());
    surface.formats = {"Heading 3"};
    surface.blockFormatEnabled = false;
    editor.Heading3();
    EXPECT_TRUE(surface.log.empty());
}

TEST(HtmlEditor, PastedWrappers) {
    FakeSurface surface;
    CHtmlEditor editor;
    editor.SetSurface(&surface);
    surface.selection = "<b>sel</b>";
    editor.BlockQuote();
    editor.Subscript();
    editor.Superscript();
    editor.JustifyFull();
    editor.InsertLineBreak();
    editor.WrapLink("<a href=\"u\">");
    editor.InsertHtml("<table></table>");
    const std::vector<std::string> expected = {
        "paste:<blockquote><b>sel</b></blockquote>",
        "paste:<sub><b>sel</b></sub>",
        "paste:<sup><b>sel</b></sup>",
        "paste:<div align=\"justify\"><b>sel</b></div>",
        "paste:<br><b>sel</b>",
        "paste:<a href=\"u\"><b>sel</b></a>",
        // The selected text stays, after the table.
        "paste:<table></table><b>sel</b>",
    };
    EXPECT_EQ(expected, surface.log);
}

// What the editor puts around the selection is UTF-8 (converted from the dialogs' code page by
// the editor window), as is the document's selection: what is pasted is UTF-8 throughout, a
// byte that is no UTF-8 a replacement character.
TEST(HtmlEditor, PastedHtmlIsUtf8Throughout) {
    FakeSurface surface;
    CHtmlEditor editor;
    editor.SetSurface(&surface);
    editor.SetHtml("");
    surface.selection = "\xD0\x96"; // "Ж" as the document holds it
    editor.WrapLink("<a href=\"u\" title=\"\xD0\x9F\xD1\x80\xD0\xB8\">"); // "При"
    editor.InsertHtml("<img alt=\"\xDF\"/>");                             // not UTF-8
    const std::vector<std::string> expected = {
        "paste:<a href=\"u\" title=\"\xD0\x9F\xD1\x80\xD0\xB8\">\xD0\x96</a>",
        "paste:<img alt=\"\xEF\xBF\xBD\"/>\xD0\x96",
    };
    EXPECT_EQ(expected, surface.log);
}

// The design view's side of the entry: whatever the encoding setting, what the document holds
// (typed there, UTF-8) is the entry read back, every character of it, and an entry set comes
// back as it went in.
TEST(HtmlEditor, TheDocumentsTextIsTheEntryInEveryScript) {
    FakeSurface surface;
    CHtmlEditor editor;
    editor.SetSurface(&surface);
    const char* const texts[] = {
        "\xD0\x9F\xD1\x80\xD0\xB8", // Cyrillic
        "\xD8\xA7",                 // Arabic
        "\xC4\x85\xC5\xBE",         // Baltic
        "caf\xC3\xA9 \xE2\x82\xAC", // Western, the euro
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA \xD0\x9A \xE4\xB8\xAD \xF0\x9F\x98\x80", // no code page has all
    };
    for (const char* text : texts) {
        surface.body = text; // typed into the document
        std::string read;
        ASSERT_TRUE(editor.ReadHtml(read));
        EXPECT_EQ(text, read);
        editor.SetHtml(text);
        EXPECT_EQ(text, surface.body);
        EXPECT_EQ(text, editor.GetHtml());
    }
    editor.SetHtml("Zo\xE9");
    EXPECT_EQ("Zo\xEF\xBF\xBD", surface.body);
}

TEST(HtmlEditor, ReadingWithoutADocumentIsToldApartFromAnEmptyBody) {
    FakeSurface surface;
    CHtmlEditor editor;
    std::string text = "kept";
    EXPECT_FALSE(editor.ReadHtml(text)); // no surface
    editor.SetSurface(&surface);
    surface.body.clear();
    EXPECT_TRUE(editor.ReadHtml(text));
    EXPECT_EQ("", text);
    surface.hasDocument = false;
    text = "kept";
    EXPECT_FALSE(editor.ReadHtml(text));
    EXPECT_EQ("kept", text);
    EXPECT_EQ("", editor.GetHtml());
}

TEST(BlogPreview, WritesTheEntryAsTheEditorKeepsIt) {
    FakeSurface surface;
    CBlogPreview preview;
    EXPECT_FALSE(preview.SetHtml("x")); // nothing to show it in
    preview.SetSurface(&surface);
    EXPECT_TRUE(preview.SetHtml("<b>\xD0\x9F\xD1\x80\xD0\xB8 \xC3\xA9</b>"));
    EXPECT_EQ("<b>\xD0\x9F\xD1\x80\xD0\xB8 \xC3\xA9</b>", surface.body);
    EXPECT_TRUE(preview.SetHtml("\xE9"));
    EXPECT_EQ("\xEF\xBF\xBD", surface.body);
    surface.hasDocument = false;
    EXPECT_FALSE(preview.SetHtml("x"));
}

} // namespace
