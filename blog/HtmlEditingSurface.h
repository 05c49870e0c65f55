#pragma once
// What the design view edits through: an HTML document in editing mode. The browser
// control's document is one (blog/win/); the tests use a fake. Texts are UTF-8. Every
// operation answers false when the document is missing or refuses.
#include <string>
#include <vector>

class IHtmlEditingSurface {
public:
    virtual ~IHtmlEditingSurface() = default;

    virtual bool SetBodyHtml(const std::string& html) = 0;
    virtual bool GetBodyHtml(std::string& html) = 0;
    // queryCommandSupported and queryCommandEnabled of the document.
    virtual bool QueryCommand(const std::string& name, bool& supported, bool& enabled) = 0;
    // execCommand without user interface, with a value or without.
    virtual bool ExecCommand(const std::string& name, const std::string* value) = 0;
    // The block-format names the document offers, in its own language.
    virtual bool GetBlockFormats(std::vector<std::string>& names) = 0;
    virtual bool QueryBlockFormat(bool& supported, bool& enabled) = 0;
    virtual bool SetBlockFormat(const std::string& name) = 0;
    // The HTML of the selection's range, and pasting HTML in its place.
    virtual bool GetSelectionHtml(std::string& html) = 0;
    virtual bool PasteHtml(const std::string& html) = 0;
};
