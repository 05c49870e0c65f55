#pragma once
// The element that has the keyboard focus in a page, as far as key routing asks about it: a
// browser document's element in the program, a made-up tree in the tests. A frame or iframe
// element holds the focus for whatever is focused in the document it shows, so the field
// the user types in may sit any number of documents deep.
#include <memory>
#include <string>

class CPageElement {
public:
    virtual ~CPageElement() = default;
    virtual std::string TagName() const = 0;
    // The "type" attribute; empty when it has none.
    virtual std::string TypeAttribute() const = 0;
    virtual bool IsContentEditable() const = 0;
    // For a frame or iframe element: the focused element of the document it shows, or none
    // when nothing inside it is focused. `readable` false when the inner document cannot be
    // read (another site's page).
    virtual std::unique_ptr<CPageElement> FocusedInFrame(bool& readable) const = 0;
};

// True when the focused element takes typing, looked for through frames at any depth. A
// frame whose document cannot be read, or nesting deeper than any real page, counts as a
// field: the key then stays with the page.
bool IsEditablePageFocus(const CPageElement* focused);
