/*
 * Transforms an XML record with an XSL style file through two MSXML DOM documents that the object
 * keeps. On each call the style document is loaded from the file, the record is parsed from a
 * string into the data document, and transformNode applies the style to it. A style that fails to
 * load drops the style document, so the next call makes a new one. A record that fails to load
 * leaves both documents kept.
 */
#include "mainwindow/win/XslTransform.h"

#include "framework/win/Bstr.h"

namespace {

// IXMLDOMDocument {2933BF81-7B36-11D2-B20E-00C04F983E60}
const IID kIidXmlDomDocument = {
    0x2933bf81, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};
// IXMLDOMNode {2933BF80-7B36-11D2-B20E-00C04F983E60}
const IID kIidXmlDomNode = {
    0x2933bf80, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};

// A document that already exists is kept and reused. Otherwise the class is looked up by its
// ProgID and an in-process instance is made. A failure at either step gives false and leaves the
// pointer empty.
bool MakeDocument(ComPtr<IXMLDOMDocument>& document) {
    if (document)
        return true;
    CLSID clsid;
    if (FAILED(::CLSIDFromProgID(L"Msxml2.DOMDocument.3.0", &clsid)))
        return false;
    if (FAILED(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, kIidXmlDomDocument,
                                  document.PutVoid())) ||
        !document)
        return false;
    // Loading is synchronous, so load returns only when the file has been read, and the loaded
    // flag checked below is final.
    document->put_async(VARIANT_FALSE);
    return true;
}

} // namespace

CXslTransform::Result CXslTransform::Transform(const std::string& styleFile,
                                               const std::wstring& record, std::wstring& output) {
    output.clear();
    if (!MakeDocument(m_style))
        return NoStyle;
    Bstr path(styleFile);
    VARIANT source;
    ::VariantInit(&source);
    // The VARIANT borrows the string held by `path`, which lives until the end of this call, past
    // the load.
    source.vt = VT_BSTR;
    source.bstrVal = path.Get();
    VARIANT_BOOL loaded = VARIANT_FALSE;
    if (FAILED(m_style->load(source, &loaded)) || loaded != VARIANT_TRUE) {
        // The document is dropped so that the next call starts again with a newly made one.
        m_style.Reset();
        return NoStyle;
    }
    if (!MakeDocument(m_data))
        return BadRecord;
    Bstr text(record);
    loaded = VARIANT_FALSE;
    if (FAILED(m_data->loadXML(text.Get(), &loaded)) || loaded != VARIANT_TRUE)
        return BadRecord;
    ComPtr<IXMLDOMNode> styleNode;
    // transformNode takes the style as a node, so the style document is asked for its node
    // interface.
    if (FAILED(m_style.QueryInterface(kIidXmlDomNode, styleNode)))
        return TransformFailed;
    Bstr result;
    const HRESULT hr = m_data->transformNode(styleNode.Get(), result.Put());
    // A processor that stops on an error may still answer S_OK, with nothing written.
    if (FAILED(hr) || hr == S_FALSE || !result.Get() || ::SysStringLen(result.Get()) == 0)
        return TransformFailed;
    // The copy uses the BSTR's own length rather than stopping at the first null character.
    output.assign(result.Get(), ::SysStringLen(result.Get()));
    return Transformed;
}

void CXslTransform::Reset() {
    m_style.Reset();
    m_data.Reset();
}
