// The blog editor's commands: each works on the view shown (the source view's text, or the
// design view's document); in the preview the editing commands do nothing.
#include "blog/BlogCategory.h"
#include "blog/BlogPostContext.h"
#include "blog/BlogSettingsRules.h"
#include "blog/ColorSwatches.h"
#include "blog/InsertHtml.h"
#include "blog/win/BlogEditorFrame.h"
#include "blog/win/BlogSettingsDialog.h"
#include "blog/win/BlogTasks.h"
#include "blog/win/InsertImageDialog.h"
#include "blog/win/InsertLinkDialog.h"
#include "blog/win/InsertTableDialog.h"
#include "columns/Settings.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "foundation/Charset.h"
#include "framework/QuestionGate.h"

#include <Scintilla.h>

namespace {

// A menu command and the tags the source view wraps around its selection for it. OnFormat scans
// kSourcePairs in order and wraps once for every entry whose id matches.
struct TagPair {
    int command;
    const char* opening;
    const char* closing;
};

// The source view's pairs; the design view runs the document's own command for most.
const TagPair kSourcePairs[] = {
    {ID_BLOG_BOLD, "<b>", "</b>"},
    {ID_BLOG_ITALIC, "<i>", "</i>"},
    {ID_BLOG_UNDERLINE, "<u>", "</u>"},
    {ID_BLOG_ALIGN_LEFT, "<div align=\"left\">", "</div>"},
    {ID_BLOG_ALIGN_CENTER, "<div align=\"center\">", "</div>"},
    {ID_BLOG_ALIGN_RIGHT, "<div align=\"right\">", "</div>"},
    {ID_BLOG_ALIGN_JUSTIFY, "<div align=\"justify\">", "</div>"},
    {ID_BLOG_BULLETS, "<ul><li>", "</li></ul>"},
    {ID_BLOG_ORDERED_LIST, "<ol><li>", "</li></ol>"},
    {ID_BLOG_BLOCK_QUOTE, "<blockquote>", "</blockquote>"},
    {ID_BLOG_HEADING1, "<h1>", "</h1>"},
    {ID_BLOG_HEADING2, "<h2>", "</h2>"},
    {ID_BLOG_HEADING3, "<h3>", "</h3>"},
    {ID_BLOG_SUPERSCRIPT, "<sup>", "</sup>"},
    {ID_BLOG_SUBSCRIPT, "<sub>", "</sub>"},
};

// What the dialogs and the clipboard give (ANSI, the system's code page) in the entry's form.
std::string Typed(const std::string& text) {
    // The strings handed to WrapSelection, InsertAtSelection and ReplaceOrInsert are expected in
    // the system code page and are converted here exactly once. Text already in UTF-8 must not
    // come this way.
    return CodePageToUtf8(text, GetSystemCharsetKind());
}

// The clipboard's CF_TEXT as bytes; empty when the clipboard cannot be opened or holds no text.
std::string ClipboardText(HWND owner) {
    std::string text;
    if (!::OpenClipboard(owner))
        return text;
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        if (const char* chars = static_cast<const char*>(::GlobalLock(data))) {
            const SIZE_T size = ::GlobalSize(data);
            SIZE_T length = 0;
            // Stops at the first zero or at the end of the block, whichever comes first, so a
            // block with no terminating zero is not read beyond its size.
            while (length < size && chars[length])
                ++length;
            text.assign(chars, length);
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

} // namespace

// True when the blog settings are complete. With `ask`, it warns and opens the settings dialog. On
// OK it applies the settings and checks once more without asking, so at most one dialog appears; a
// cancelled dialog brings the second warning. Settings still incomplete after OK return false with
// no further message.
bool CBlogEditorFrame::CheckBlogSettings(bool ask) {
    if (BlogSettingsComplete(g_Settings.blogger))
        return true;
    if (!ask)
        return false;
    const std::string caption = GetWindowText();
    AppMessageBox(m_hWnd, LoadUiString(IDS_BLOG_FILL_SETTINGS), caption, MB_OK | MB_ICONWARNING);
    CBlogSettingsDialog dialog(g_Settings.blogger);
    if (dialog.DoModal(m_hWnd) == IDOK) {
        SettingsAccepted();
        return CheckBlogSettings(false);
    }
    AppMessageBox(m_hWnd, LoadUiString(IDS_BLOG_SETTINGS_INVALID), caption, MB_OK | MB_ICONWARNING);
    return false;
}

bool CBlogEditorFrame::HasUnsentEntry() {
    // Pulled first, so m_body holds what the shown view has now, including design-view edits not
    // yet read back.
    PullHtmlFromActiveView();
    const auto blank = [](const std::string& text) {
        return text.find_first_not_of(" \t\r\n") == std::string::npos;
    };
    // A body or title made only of blanks, tabs and line breaks counts as no entry.
    return !blank(m_body) || !blank(m_postBar.GetTitle());
}

bool CBlogEditorFrame::OfferPost(const std::string& body, const std::string& title) {
    // Asks only when there is an entry and it differs from what is offered; offering the same body
    // and title again just reloads them.
    if (HasUnsentEntry() && (m_body != body || m_postBar.GetTitle() != title)) {
        const int answer = AppMessageBox(m_hWnd, LoadUiString(IDS_BLOG_REPLACE_ENTRY),
                                         GetWindowText(), MB_YESNO | MB_ICONQUESTION);
        // The low word is compared, so any answer but Yes leaves the editor as it was and returns
        // false.
        if ((answer & 0xFFFF) != IDYES)
            return false;
    }
    LoadPost(body, title);
    return true;
}

void CBlogEditorFrame::SettingsAccepted() {
    UpdateCategoryBox();
    if (m_settingsListener)
        m_settingsListener();
}

LRESULT CBlogEditorFrame::OnSettings(WORD, WORD, HWND, bool&) {
    CBlogSettingsDialog dialog(g_Settings.blogger);
    if (dialog.DoModal(m_hWnd) == IDOK)
        SettingsAccepted();
    return 0;
}

// Settings are checked, possibly through the dialog, before the context is built from g_Settings,
// so a just-accepted change is used. An entry with a title but an empty body is not posted.
LRESULT CBlogEditorFrame::OnPost(WORD, WORD, HWND, bool&) {
    if (!CheckBlogSettings(true))
        return 0;
    PullHtmlFromActiveView();
    if (m_body.empty())
        return 0;
    const std::string category = m_postBar.GetCategory();
    const std::string title = m_postBar.GetTitle();
    const CBlogPostContext context =
        CBlogPostContext::FromSettings(g_Settings, GetBlogCategories());
    HWND owner = ::GetActiveWindow();
    bool posted = false;
    {
        // The entry in flight is what the wait is about: nothing may load another meanwhile.
        CQuestionGate::Scope question;
        posted = PostBlogEntry(owner ? owner : m_hWnd, context, title, m_body, category);
    }
    // Cleared only on success; a failed post keeps body and title for another try.
    if (posted)
        LoadPost(std::string(), std::string());
    return 0;
}

LRESULT CBlogEditorFrame::OnReloadCategories(WORD, WORD, HWND, bool&) {
    const CBlogPostContext context =
        CBlogPostContext::FromSettings(g_Settings, GetBlogCategories());
    ReloadCategoriesWithProgress(m_hWnd, context);
    // The box is refilled from the list as it stands after the reload call.
    std::vector<std::string> names;
    for (const CBlogCategory& category : GetBlogCategories())
        names.push_back(category.name);
    m_postBar.FillCategories(names);
    return 0;
}

LRESULT CBlogEditorFrame::OnUndo(WORD, WORD, HWND, bool&) {
    // In the preview neither branch runs, so Undo does nothing there.
    if (SourceShown())
        m_source.Send(SCI_UNDO);
    else if (DesignShown())
        m_design.Undo();
    return 0;
}

LRESULT CBlogEditorFrame::OnCut(WORD, WORD, HWND, bool&) {
    // The title edit wins while it has focus, so Cut, Copy and Paste act on the title whichever
    // view is shown.
    if (m_postBar.TitleHasFocus())
        ::SendMessageA(m_postBar.GetTitleEdit(), WM_CUT, 0, 0);
    else if (SourceShown())
        m_source.Cut();
    else if (DesignShown())
        m_design.Cut();
    return 0;
}

LRESULT CBlogEditorFrame::OnCopy(WORD, WORD, HWND, bool&) {
    if (m_postBar.TitleHasFocus())
        ::SendMessageA(m_postBar.GetTitleEdit(), WM_COPY, 0, 0);
    else if (SourceShown())
        m_source.Copy();
    else if (DesignShown())
        m_design.Copy();
    return 0;
}

LRESULT CBlogEditorFrame::OnPaste(WORD, WORD, HWND, bool&) {
    if (m_postBar.TitleHasFocus())
        ::SendMessageA(m_postBar.GetTitleEdit(), WM_PASTE, 0, 0);
    else if (SourceShown())
        m_source.Send(SCI_PASTE);
    else if (DesignShown())
        m_design.Paste();
    return 0;
}

LRESULT CBlogEditorFrame::OnPasteLink(WORD, WORD, HWND, bool&) {
    const std::string text = ClipboardText(m_hWnd);
    if (text.find("http:") == std::string::npos && text.find("https:") == std::string::npos)
        return 0;
    // The address goes into the attribute escaped, whatever else the clipboard held.
    LinkFields link;
    link.url = text;
    WrapSelection(BuildLinkTag(link), "</a>");
    return 0;
}

LRESULT CBlogEditorFrame::OnSelectAll(WORD, WORD, HWND, bool&) {
    if (SourceShown())
        m_source.Send(SCI_SELECTALL);
    else if (DesignShown())
        m_design.SelectAll();
    return 0;
}

void CBlogEditorFrame::WrapSelection(const std::string& ansiOpening,
                                     const std::string& ansiClosing) {
    // Both halves are converted from the system code page; in the preview nothing is wrapped.
    const std::string opening = Typed(ansiOpening);
    const std::string closing = Typed(ansiClosing);
    if (SourceShown())
        m_source.Wrap(opening, closing);
    else if (DesignShown())
        m_design.PasteHtml(opening, closing);
}

void CBlogEditorFrame::InsertAtSelection(const std::string& ansiHtml) {
    const std::string html = Typed(ansiHtml);
    if (SourceShown())
        m_source.InsertBlock(html);
    else if (DesignShown())
        m_design.InsertHtml(html);
}

// Only the source view calls this. A selection is replaced and its start is moved past the new
// text: replacing 10 to 20 with "<br/>" puts the start at 10 + 5 = 15. Without a selection the
// text goes in as a block.
void CBlogEditorFrame::ReplaceOrInsert(const std::string& ansiText) {
    const std::string text = Typed(ansiText);
    long start = 0;
    long end = 0;
    m_source.GetSelection(start, end);
    if (start != end) {
        m_source.ReplaceSel(text);
        m_source.SetSelectionStart(start + static_cast<long>(text.size()));
    } else {
        m_source.InsertBlock(text);
    }
}

LRESULT CBlogEditorFrame::OnFormat(WORD, WORD id, HWND, bool&) {
    // The source view uses literal tags. The rule and the line break replace or insert instead of
    // wrapping, so they are handled before the pair table; ids absent from kSourcePairs do nothing
    // there.
    if (SourceShown()) {
        if (id == ID_BLOG_HORIZONTAL_RULE) {
            ReplaceOrInsert("<HR/>");
            return 0;
        }
        if (id == ID_BLOG_LINE_BREAK) {
            ReplaceOrInsert("<br/>");
            return 0;
        }
        // These tags are plain ASCII, so they need no conversion through Typed.
        for (const TagPair& pair : kSourcePairs)
            if (pair.command == id)
                m_source.Wrap(pair.opening, pair.closing);
        return 0;
    }
    if (!DesignShown())
        return 0;
    // In the design view most commands run the document's own command. Justify, line break, block
    // quote, superscript and subscript paste HTML instead, and the headings go through the block
    // formats.
    switch (id) {
    case ID_BLOG_BOLD:
        m_design.Bold();
        break;
    case ID_BLOG_ITALIC:
        m_design.Italic();
        break;
    case ID_BLOG_UNDERLINE:
        m_design.Underline();
        break;
    case ID_BLOG_ALIGN_LEFT:
        m_design.JustifyLeft();
        break;
    case ID_BLOG_ALIGN_CENTER:
        m_design.JustifyCenter();
        break;
    case ID_BLOG_ALIGN_RIGHT:
        m_design.JustifyRight();
        break;
    case ID_BLOG_ALIGN_JUSTIFY:
        m_design.JustifyFull();
        break;
    case ID_BLOG_BULLETS:
        m_design.InsertUnorderedList();
        break;
    case ID_BLOG_ORDERED_LIST:
        m_design.InsertOrderedList();
        break;
    case ID_BLOG_LINE_BREAK:
        m_design.InsertLineBreak();
        break;
    case ID_BLOG_BLOCK_QUOTE:
        m_design.BlockQuote();
        break;
    case ID_BLOG_HEADING1:
        m_design.Heading1();
        break;
    case ID_BLOG_HEADING2:
        m_design.Heading2();
        break;
    case ID_BLOG_HEADING3:
        m_design.Heading3();
        break;
    case ID_BLOG_SUPERSCRIPT:
        m_design.Superscript();
        break;
    case ID_BLOG_SUBSCRIPT:
        m_design.Subscript();
        break;
    case ID_BLOG_HORIZONTAL_RULE:
        m_design.InsertHorizontalRule();
        break;
    default:
        break; // "Non-breaking space" has no action
    }
    return 0;
}

LRESULT CBlogEditorFrame::OnColor(WORD, WORD id, HWND, bool&) {
    // The swatch index is the offset from ID_BLOG_COLOR_FIRST: ID_BLOG_COLOR_FIRST + 3 picks
    // swatch 3.
    const std::string color = SwatchColorText(id - ID_BLOG_COLOR_FIRST);
    if (SourceShown())
        m_source.WrapFontColor(color);
    else if (DesignShown())
        m_design.SetForeColor(color);
    return 0;
}

LRESULT CBlogEditorFrame::OnInsertLink(WORD, WORD, HWND, bool&) {
    CInsertLinkDialog dialog;
    if (dialog.DoModal(m_hWnd) != IDOK)
        return 0;
    // An address left empty gives an empty tag, and nothing is wrapped.
    const std::string tag = BuildLinkTag(dialog.GetFields());
    if (!tag.empty())
        WrapSelection(tag, "</a>");
    return 0;
}

LRESULT CBlogEditorFrame::OnInsertTable(WORD, WORD, HWND, bool&) {
    CInsertTableDialog dialog;
    if (dialog.DoModal(m_hWnd) != IDOK)
        return 0;
    // Missing or out-of-range counts give empty HTML, and nothing is inserted.
    const std::string html = BuildTableHtml(dialog.GetFields());
    if (!html.empty())
        InsertAtSelection(html);
    return 0;
}

LRESULT CBlogEditorFrame::OnInsertImage(WORD, WORD, HWND, bool&) {
    CInsertImageDialog dialog;
    if (dialog.DoModal(m_hWnd) != IDOK)
        return 0;
    // Inserted through InsertAtSelection, which converts the dialog's code-page text to UTF-8
    // once.
    const std::string html = BuildImageTag(dialog.GetFields());
    if (!html.empty())
        InsertAtSelection(html);
    return 0;
}
