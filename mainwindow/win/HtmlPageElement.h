#pragma once
// A browser document's element as a CPageElement (mainwindow/PageElement.h): its tag, type
// attribute, editability, and for a frame or iframe the focused element of the document the
// frame shows.
#include "framework/win/ComPtr.h"
#include "mainwindow/PageElement.h"

#include <mshtml.h>

#include <memory>
#include <utility>

class CHtmlPageElement : public CPageElement {
public:
    explicit CHtmlPageElement(ComPtr<IHTMLElement> element) : m_element(std::move(element)) {}

    // The focused element of the document; none when there is none.
    static std::unique_ptr<CHtmlPageElement> FocusedIn(IHTMLDocument2* document);

    std::string TagName() const override;
    std::string TypeAttribute() const override;
    bool IsContentEditable() const override;
    std::unique_ptr<CPageElement> FocusedInFrame(bool& readable) const override;

private:
    ComPtr<IHTMLElement> m_element;
};
