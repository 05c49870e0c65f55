/*
 * Adapts the shared browser host to the blog editor's pane interface, in a design flavour or a
 * preview flavour fixed at construction. CreatePane makes the host window, sets up the browser and
 * loads a blank page; the design flavour first changes the host flags and takes the browser
 * offline. Every editing call reaches the document through Document(), which in design mode
 * switches on designMode once and records success in m_editing. Body text set before the blank
 * page has a body is held in m_pending and retried from OnDocumentComplete. Plain commands go
 * through the document's execCommand family, and block formats go through its IOleCommandTarget in
 * the browser's command group.
 */
#include "mainwindow/win/BlogBrowserPane.h"

#include "framework/win/Bstr.h"

#include <docobj.h>
#include <mshtmhst.h>
#include <oleauto.h>

namespace {

// The browser's own command group and its block-format commands.
const GUID kMshtmlCommandGroup = {
    0xDE4BA900, 0x59CA, 0x11CF, {0x95, 0x92, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
constexpr DWORD kGetBlockFormats = 2233;
constexpr DWORD kSetBlockFormat = 2234;
// The editor's context menu.
constexpr WPARAM kEditorContextMenu = 413;
// No 3-D border, no help menu (the design view is no dialog).
constexpr DWORD kDesignDocFlags = 6;

std::string ToUtf8(const Bstr& text) {
    return text.ToUtf8();
}

} // namespace

// `design` doubles as the host's uiHandler flag, so only the design view's host installs this
// object as UI handler and hands the page the external dispatch.
CBlogBrowserPane::CBlogBrowserPane(bool design)
    : CBrowserHost(nullptr, CExternalDispatch::EmptyTable(), design), m_design(design) {}

HWND CBlogBrowserPane::CreatePane(HWND parent, UINT id) {
    HWND host = CreateHost(parent, id);
    // Only a failed host window gives null. When browser setup fails, the window is still
    // returned, and every later call then finds no document and answers false.
    if (!host)
        return nullptr;
    if (EnsureSetup()) {
        if (m_design) {
            m_host.SetDocHostFlags(kDesignDocFlags);
            m_browser->put_Offline(VARIANT_TRUE);
        }
        Navigate("about:blank");
    }
    return host;
}

ComPtr<IHTMLDocument2> CBlogBrowserPane::Document() {
    ComPtr<IHTMLDocument2> document = GetDocument();
    // Editing mode is asked for once. If put_designMode fails, m_editing stays false and the next
    // call tries again.
    if (document && m_design && !m_editing) {
        Bstr on(std::wstring(L"On"));
        m_editing = SUCCEEDED(document->put_designMode(on.Get()));
    }
    return document;
}

bool CBlogBrowserPane::SetBodyHtml(const std::string& html) {
    ComPtr<IHTMLDocument2> document = Document();
    ComPtr<IHTMLElement> body;
    if (!document || FAILED(document->get_body(body.Put())) || !body) {
        // The blank page may still be loading: the text waits for it.
        m_pending = html;
        m_hasPending = true;
        return false;
    }
    // Cleared before the put, so a body that exists but refuses the text is not retried on a later
    // load.
    m_hasPending = false;
    Bstr text(Utf8ToWide(html));
    return SUCCEEDED(body->put_innerHTML(text.Get()));
}

void CBlogBrowserPane::OnDocumentComplete(const std::string&) {
    if (!m_hasPending)
        return;
    // A copy is passed so that SetBodyHtml never gets a reference to the member it may assign
    // again. If there is still no body, the text stays pending for the next completed load.
    const std::string html = m_pending;
    SetBodyHtml(html);
}

bool CBlogBrowserPane::GetBodyHtml(std::string& html) {
    ComPtr<IHTMLDocument2> document = Document();
    ComPtr<IHTMLElement> body;
    if (!document || FAILED(document->get_body(body.Put())) || !body)
        return false;
    ComPtr<IHTMLBodyElement> bodyElement;
    ComPtr<IHTMLTxtRange> range;
    // A text range made from the body element covers the whole body, and its htmlText is what goes
    // out as UTF-8.
    if (FAILED(body.QueryInterface(IID_IHTMLBodyElement, bodyElement)) ||
        FAILED(bodyElement->createTextRange(range.Put())) || !range)
        return false;
    Bstr text;
    if (FAILED(range->get_htmlText(text.Put())))
        return false;
    html = ToUtf8(text);
    return true;
}

bool CBlogBrowserPane::QueryCommand(const std::string& name, bool& supported, bool& enabled) {
    ComPtr<IHTMLDocument2> document = Document();
    if (!document)
        return false;
    Bstr command(name);
    VARIANT_BOOL isSupported = VARIANT_FALSE;
    VARIANT_BOOL isEnabled = VARIANT_FALSE;
    if (FAILED(document->queryCommandSupported(command.Get(), &isSupported)) ||
        FAILED(document->queryCommandEnabled(command.Get(), &isEnabled)))
        return false;
    // Compared with VARIANT_FALSE rather than with true, because a COM true is -1.
    supported = isSupported != VARIANT_FALSE;
    enabled = isEnabled != VARIANT_FALSE;
    return true;
}

bool CBlogBrowserPane::ExecCommand(const std::string& name, const std::string* value) {
    ComPtr<IHTMLDocument2> document = Document();
    if (!document)
        return false;
    Bstr command(name);
    Bstr argument(value ? *value : std::string());
    // `in` only borrows the string of `argument`, which lives until return, so it is not cleared.
    // Without a value it stays VT_EMPTY.
    VARIANT in;
    ::VariantInit(&in);
    if (value) {
        in.vt = VT_BSTR;
        in.bstrVal = argument.Get();
    }
    VARIANT_BOOL done = VARIANT_FALSE;
    // showUI is VARIANT_FALSE, so no dialog opens. `done` is ignored, and only the HRESULT decides
    // the result.
    return SUCCEEDED(document->execCommand(command.Get(), VARIANT_FALSE, in, &done));
}

bool CBlogBrowserPane::GetBlockFormats(std::vector<std::string>& names) {
    ComPtr<IHTMLDocument2> document = Document();
    ComPtr<IOleCommandTarget> target;
    if (!document || FAILED(document.QueryInterface(IID_IOleCommandTarget, target)))
        return false;
    VARIANT out;
    ::VariantInit(&out);
    if (FAILED(target->Exec(&kMshtmlCommandGroup, kGetBlockFormats, OLECMDEXECOPT_DONTPROMPTUSER,
                            nullptr, &out)))
        return false;
    bool ok = false;
    // Only a one-dimensional BSTR array counts. The bounds start at 0 and -1, so failed bound
    // queries leave the loop empty; bounds 0 and 3 give four names. Names are appended to `names`,
    // never replacing what it held.
    if (out.vt == (VT_ARRAY | VT_BSTR) && out.parray) {
        LONG lower = 0;
        LONG upper = -1;
        ::SafeArrayGetLBound(out.parray, 1, &lower);
        ::SafeArrayGetUBound(out.parray, 1, &upper);
        for (LONG i = lower; i <= upper; ++i) {
            BSTR item = nullptr;
            if (SUCCEEDED(::SafeArrayGetElement(out.parray, &i, &item))) {
                Bstr owned;
                // SafeArrayGetElement hands back its own copy of the string, and Attach gives that
                // copy to `owned`, which frees it.
                owned.Attach(item);
                names.push_back(ToUtf8(owned));
            }
        }
        ok = true;
    }
    ::VariantClear(&out);
    return ok;
}

bool CBlogBrowserPane::QueryBlockFormat(bool& supported, bool& enabled) {
    ComPtr<IHTMLDocument2> document = Document();
    ComPtr<IOleCommandTarget> target;
    if (!document || FAILED(document.QueryInterface(IID_IOleCommandTarget, target)))
        return false;
    // A single OLECMD whose cmdf QueryStatus fills; no text is asked for.
    OLECMD command = {kSetBlockFormat, 0};
    if (FAILED(target->QueryStatus(&kMshtmlCommandGroup, 1, &command, nullptr)))
        return false;
    supported = (command.cmdf & OLECMDF_SUPPORTED) != 0;
    enabled = (command.cmdf & OLECMDF_ENABLED) != 0;
    return true;
}

bool CBlogBrowserPane::SetBlockFormat(const std::string& name) {
    ComPtr<IHTMLDocument2> document = Document();
    ComPtr<IOleCommandTarget> target;
    if (!document || FAILED(document.QueryInterface(IID_IOleCommandTarget, target)))
        return false;
    Bstr format(name);
    VARIANT in;
    ::VariantInit(&in);
    in.vt = VT_BSTR;
    in.bstrVal = format.Get();
    return SUCCEEDED(target->Exec(&kMshtmlCommandGroup, kSetBlockFormat,
                                  OLECMDEXECOPT_DONTPROMPTUSER, &in, nullptr));
}

ComPtr<IHTMLTxtRange> CBlogBrowserPane::SelectionRange() {
    ComPtr<IHTMLTxtRange> range;
    ComPtr<IHTMLDocument2> document = Document();
    ComPtr<IHTMLSelectionObject> selection;
    if (!document || FAILED(document->get_selection(selection.Put())) || !selection)
        return range;
    ComPtr<IDispatch> dispatch;
    if (FAILED(selection->createRange(dispatch.Put())) || !dispatch)
        return range;
    // A range without IHTMLTxtRange leaves the returned pointer null, and callers treat that as no
    // selection.
    dispatch.QueryInterface(IID_IHTMLTxtRange, range);
    return range;
}

bool CBlogBrowserPane::GetSelectionHtml(std::string& html) {
    ComPtr<IHTMLTxtRange> range = SelectionRange();
    Bstr text;
    if (!range || FAILED(range->get_htmlText(text.Put())))
        return false;
    html = ToUtf8(text);
    return true;
}

bool CBlogBrowserPane::PasteHtml(const std::string& html) {
    ComPtr<IHTMLTxtRange> range = SelectionRange();
    if (!range)
        return false;
    Bstr text(Utf8ToWide(html));
    // pasteHTML replaces whatever the selection range covers, or inserts at the caret when the
    // range is empty.
    return SUCCEEDED(range->pasteHTML(text.Get()));
}

bool CBlogBrowserPane::OnContextMenu(DWORD, POINT screen) {
    if (!m_design)
        return false;
    HWND host = GetHostWindow();
    // The editor window is the host's grandparent. The menu request is posted, so it runs after
    // the browser's callback returns. Coordinates are packed as signed 16-bit values, so negative
    // screen positions survive. True is returned even when no editor window is found.
    HWND editor = host ? ::GetParent(::GetParent(host)) : nullptr;
    if (editor)
        ::PostMessageA(editor, kBlogShowContextMenu, kEditorContextMenu,
                       MAKELPARAM(static_cast<short>(screen.x), static_cast<short>(screen.y)));
    return true;
}
