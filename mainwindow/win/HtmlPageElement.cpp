/*
 * Wraps a browser document's element as a page element, reading its tag, type attribute and
 * editability through COM calls; on any failure these give an empty string or false. FocusedIn
 * starts from a document's active element. FocusedInFrame goes from a frame element to the
 * document it shows and calls FocusedIn on that document, so a caller can step into nested frames
 * one level per call.
 */
#include "mainwindow/win/HtmlPageElement.h"

#include "framework/win/Bstr.h"

namespace {
// Interface ids mingw's libuuid does not hold.
const IID kIidHtmlElement3 = {
    0x3050f673, 0x98b5, 0x11cf, {0xbb, 0x82, 0x00, 0xaa, 0x00, 0xbd, 0xce, 0x0b}};
const IID kIidHtmlFrameBase2 = {
    0x3050f6db, 0x98b5, 0x11cf, {0xbb, 0x82, 0x00, 0xaa, 0x00, 0xbd, 0xce, 0x0b}};
} // namespace

std::unique_ptr<CHtmlPageElement> CHtmlPageElement::FocusedIn(IHTMLDocument2* document) {
    ComPtr<IHTMLElement> active;
    if (!document || FAILED(document->get_activeElement(active.Put())) || !active)
        return nullptr;
    return std::make_unique<CHtmlPageElement>(active);
}

std::string CHtmlPageElement::TagName() const {
    Bstr tag;
    if (FAILED(m_element->get_tagName(tag.Put())))
        return std::string();
    return tag.ToString();
}

std::string CHtmlPageElement::TypeAttribute() const {
    std::string type;
    VARIANT value;
    ::VariantInit(&value);
    Bstr typeName(std::wstring(L"type"));
    // Only a string-valued attribute counts: any other variant type leaves the result empty, and
    // VariantClear frees the string in every case.
    if (SUCCEEDED(m_element->getAttribute(typeName.Get(), 0, &value)) && value.vt == VT_BSTR &&
        value.bstrVal)
        type = WideToAnsi(value.bstrVal, ::SysStringLen(value.bstrVal));
    ::VariantClear(&value);
    return type;
}

bool CHtmlPageElement::IsContentEditable() const {
    VARIANT_BOOL editable = VARIANT_FALSE;
    ComPtr<IHTMLElement3> element3;
    if (SUCCEEDED(m_element.QueryInterface(kIidHtmlElement3, element3)) && element3)
        element3->get_isContentEditable(&editable);
    return editable != VARIANT_FALSE;
}

std::unique_ptr<CPageElement> CHtmlPageElement::FocusedInFrame(bool& readable) const {
    readable = true;
    ComPtr<IHTMLFrameBase2> frame;
    ComPtr<IHTMLWindow2> window;
    if (FAILED(m_element.QueryInterface(kIidHtmlFrameBase2, frame)) || !frame ||
        FAILED(frame->get_contentWindow(window.Put())) || !window)
        return nullptr; // no document shown: nothing inside has the focus
    // Another site's page refuses its document.
    ComPtr<IHTMLDocument2> document;
    // Setting readable to false here tells the caller the frame shows a document it may not read,
    // unlike a frame that shows nothing.
    if (FAILED(window->get_document(document.Put())) || !document) {
        readable = false;
        return nullptr;
    }
    return FocusedIn(document.Get());
}
