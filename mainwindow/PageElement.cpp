/*
 * Decides whether the focused element takes typing. It walks through frames down to the innermost
 * focused element, then asks IsEditableElement about that element's tag, type and editable flag.
 */
#include "mainwindow/PageElement.h"

#include "mainwindow/KeyRouting.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

// Deeper than any page a user meets; a page that nests further is not looked into.
constexpr int kMaxFrameDepth = 32;

bool IsFrameElement(std::string tag) {
    std::transform(tag.begin(), tag.end(), tag.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tag == "iframe" || tag == "frame";
}

} // namespace

bool IsEditablePageFocus(const CPageElement* focused) {
    // Owns each inner element found, but not the caller's first one; replacing `inner` frees the
    // level just left.
    std::unique_ptr<CPageElement> inner;
    for (int depth = 0; focused; ++depth) {
        if (!IsFrameElement(focused->TagName()))
            return IsEditableElement(focused->TagName(), focused->TypeAttribute(),
                                     focused->IsContentEditable());
        if (depth == kMaxFrameDepth)
            return true;
        bool readable = true;
        std::unique_ptr<CPageElement> next = focused->FocusedInFrame(readable);
        if (!readable)
            return true;
        inner = std::move(next);
        focused = inner.get();
    }
    // Reached with no element: nothing was focused, or a frame had nothing focused inside.
    return false;
}
