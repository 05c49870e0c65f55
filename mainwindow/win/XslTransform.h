#pragma once
// An XML record transformed with an XSL style file through MSXML (its 3.0 DOM document). The
// style document and the data document are made on first use and kept; the style file is
// read again each time, so a changed choice of style takes effect at once.
#include "framework/win/ComPtr.h"

#include <msxml2.h>

#include <string>

class CXslTransform {
public:
    enum Result {
        Transformed,
        NoStyle,         // the style file is missing or no style (the template path runs)
        BadRecord,       // the record did not load
        TransformFailed, // the processor reported an error
    };

    Result Transform(const std::string& styleFile, const std::wstring& record,
                     std::wstring& output);
    // Drops both documents.
    void Reset();

private:
    ComPtr<IXMLDOMDocument> m_style;
    ComPtr<IXMLDOMDocument> m_data;
};
