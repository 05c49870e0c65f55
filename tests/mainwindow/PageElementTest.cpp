// A page's focused field may sit inside frames and iframes: the focused element of the top
// document is then the frame, and the field is the focused element of the document the frame
// shows, any number of documents deep.
#include "mainwindow/PageElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

// One element of a made-up page; a frame holds the focused element of its document (none when
// nothing inside is focused) or cannot be read.
struct Element : CPageElement {
    std::string tag;
    std::string type;
    bool editable = false;
    std::shared_ptr<Element> inner;
    bool readable = true;
    mutable int looks = 0;

    std::string TagName() const override { return tag; }
    std::string TypeAttribute() const override { return type; }
    bool IsContentEditable() const override { return editable; }
    std::unique_ptr<CPageElement> FocusedInFrame(bool& canRead) const override {
        ++looks;
        canRead = readable;
        if (!readable || !inner)
            return nullptr;
        return std::make_unique<Element>(*inner);
    }
};

std::shared_ptr<Element> Make(const std::string& tag, const std::string& type = "",
                              bool editable = false) {
    auto element = std::make_shared<Element>();
    element->tag = tag;
    element->type = type;
    element->editable = editable;
    return element;
}

// `depth` frames (alternately IFRAME and FRAME) around `innermost`.
std::shared_ptr<Element> InFrames(std::shared_ptr<Element> innermost, int depth) {
    for (int i = 0; i < depth; ++i) {
        auto frame = Make(i % 2 ? "FRAME" : "IFRAME");
        frame->inner = std::move(innermost);
        innermost = frame;
    }
    return innermost;
}

} // namespace

TEST(PageElement, AFieldIsFoundThroughFramesAtAnyDepth) {
    struct Case {
        const char* name;
        std::shared_ptr<Element> innermost;
        bool field;
    } const cases[] = {
        {"text box", Make("INPUT", "text"), true},       {"text area", Make("TEXTAREA"), true},
        {"editable body", Make("BODY", "", true), true}, {"link", Make("A"), false},
        {"check box", Make("INPUT", "checkbox"), false}, {"plain body", Make("BODY"), false},
    };
    for (const Case& c : cases) {
        for (int depth : {0, 1, 2, 5}) {
            const std::shared_ptr<Element> top = InFrames(c.innermost, depth);
            EXPECT_EQ(IsEditablePageFocus(top.get()), c.field) << c.name << " in " << depth;
        }
    }
}

TEST(PageElement, AFrameWithNothingFocusedInsideIsNoField) {
    EXPECT_FALSE(IsEditablePageFocus(Make("IFRAME").get()));
    EXPECT_FALSE(IsEditablePageFocus(InFrames(Make("frame"), 3).get()));
    EXPECT_FALSE(IsEditablePageFocus(nullptr));
}

TEST(PageElement, AFrameThatCannotBeReadKeepsTheKey) {
    // Another site's page inside: what has the focus there cannot be told, so the key stays
    // with the page rather than clearing the feed selected in the frame.
    auto foreign = Make("IFRAME");
    foreign->readable = false;
    foreign->inner = Make("A");
    EXPECT_TRUE(IsEditablePageFocus(foreign.get()));
    EXPECT_TRUE(IsEditablePageFocus(InFrames(foreign, 2).get()));
}

TEST(PageElement, FramesNestedBeyondAnyRealPageAreNotWalkedForever) {
    // A frame whose document's focused element is always another frame.
    struct Endless : Element {
        std::unique_ptr<CPageElement> FocusedInFrame(bool& canRead) const override {
            ++looks;
            canRead = true;
            auto next = std::make_unique<Endless>();
            next->tag = "IFRAME";
            return next;
        }
    } endless;
    endless.tag = "IFRAME";
    EXPECT_TRUE(IsEditablePageFocus(&endless));
}
