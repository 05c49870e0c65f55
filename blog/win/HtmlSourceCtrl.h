#pragma once
// The blog editor's HTML source view (and the template editors' HTML box): a superclass of
// the editing component's window with HTML colouring, the selection wrappers and inserts of
// the editor's commands, and its own Copy and Cut. The component's own copy keys and popup
// menu are switched off, so every copy goes through CopyToClipboard, which puts the
// clipboard locale first for a Cyrillic system; the view's own right-click menu takes the
// popup's place.
#include "blog/win/ScintillaWnd.h"
#include "framework/win/MessageMap.h"

#include <cstdint>
#include <string>

class CHtmlSourceCtrl : public CScintillaWnd {
public:
    DECLARE_WND_SUPERCLASS("GlimmerpostHtmlSource", "Scintilla")

    CHtmlSourceCtrl() = default;
    ~CHtmlSourceCtrl() override = default;

    // Creates the child and sets up the colouring and the copy keys; nullptr when the
    // component is not available.
    HWND Create(HWND parent, const RECT& rect, UINT id);
    // Sets up a component window created elsewhere (a dialog's control).
    bool SubclassWindow(HWND hwnd);

    virtual void SetupHtmlStyles();
    void SetStyle(int style, COLORREF fore, COLORREF back, int size = 0,
                  const char* face = nullptr);

    void Wrap(const std::string& opening, const std::string& closing);
    void WrapAlignLeft() { Wrap("<div align=\"left\">", "</div>"); }
    void WrapAlignCenter() { Wrap("<div align=\"center\">", "</div>"); }
    void WrapAlignRight() { Wrap("<div align=\"right\">", "</div>"); }
    void WrapAlignJustify() { Wrap("<div align=\"justify\">", "</div>"); }
    void WrapFontColor(const std::string& color) {
        Wrap("<font color=\"" + color + "\">", "</font>");
    }
    void WrapHeading1() { Wrap("<h1>", "</h1>"); }
    void WrapHeading2() { Wrap("<h2>", "</h2>"); }
    void WrapHeading3() { Wrap("<h3>", "</h3>"); }
    void WrapLink(const std::string& openingTag) { Wrap(openingTag, "</a>"); }
    void WrapSubscript() { Wrap("<sub>", "</sub>"); }
    void WrapSuperscript() { Wrap("<sup>", "</sup>"); }
    void WrapBullets() { Wrap("<ul><li>", "</li></ul>"); }
    // Inserts at the selection start and moves the selection start past the text.
    void InsertBlock(const std::string& text);

    // The selection to the clipboard (locale, CF_TEXT, CF_UNICODETEXT in UTF-8 mode, the
    // column-selection mark for a rectangle); false when the clipboard could not be filled.
    bool CopyToClipboard();
    void Copy() { CopyToClipboard(); }
    void Cut();

    // For the tests: the default language ids the copy decides the locale by (0: the
    // system's).
    static void SetLanguageOverride(unsigned systemLanguage, unsigned userLanguage);

    BEGIN_MSG_MAP(CHtmlSourceCtrl)
    MESSAGE_HANDLER(WM_COPY, OnCopy)
    MESSAGE_HANDLER(WM_CUT, OnCut)
    MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
    MESSAGE_HANDLER(WM_CHAR, OnChar)
    MESSAGE_HANDLER(WM_CONTEXTMENU, OnContextMenu)
    END_MSG_MAP()

    // Runs one command of the right-click menu (ID_BLOG_UNDO, _CUT, _COPY, _PASTE,
    // _SELECT_ALL); false for any other id.
    bool RunMenuCommand(int command);
    // Set by tests: picks the command instead of the user (0 for none).
    static void SetMenuChooser(int (*choose)(HMENU menu));

private:
    void Prepare();
    LRESULT OnCopy(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnCut(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnKeyDown(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnChar(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnContextMenu(UINT, WPARAM, LPARAM, bool&);
};

// The editor's instance of the source view.
class CBlogSourceView : public CHtmlSourceCtrl {};
