// Where a key belongs: the frame's commands run only for keys typed in the frame's own panes;
// the blog editor turns its own keys of the frame's table into its commands and leaves the
// rest to the view; and which focused page elements are fields.
#include "mainwindow/KeyRouting.h"

#include "resources/BlogIds.h"
#include "resources/CommandIds.h"

#include <gtest/gtest.h>

TEST(KeyRouting, OnlyTheFramesPanesRunTheFramesCommands) {
    EXPECT_TRUE(FrameCommandsRunIn(KeyTarget::FramePane));
    // A field inside the frame (the address box, a page's text box, in a frame at any depth),
    // the editor, and dialogs and sheets, modal or not: the key is theirs.
    EXPECT_FALSE(FrameCommandsRunIn(KeyTarget::Field));
    EXPECT_FALSE(FrameCommandsRunIn(KeyTarget::BlogEditor));
    EXPECT_FALSE(FrameCommandsRunIn(KeyTarget::OtherWindow));
}

TEST(KeyRouting, TheEditorRunsOnlyItsOwnKeys) {
    struct Case {
        int accelerator;
        const char* name;
        int command;
    } const cases[] = {
        // The keys that cleared, marked, deleted or updated the frame's feed: none are the
        // editor's, so they reach the view (which edits with them or ignores them).
        {ID_ACCEL_CLEAR_ALL_ITEMS, "Ctrl+Delete", 0},
        {ID_ACCEL_MARK_ALL_READ, "Ctrl+M", 0},
        {ID_ACCEL_NEW_FEED, "Ctrl+N", 0},
        {ID_ACCEL_DELETE_SELECTED, "keypad .", 0},
        {ID_ACCEL_UPDATE, "F5", 0},
        {ID_ACCEL_MARK_READ, "Alt+M", 0},
        {ID_ACCEL_CLOSE_TAB, "Ctrl+W", 0},
        // Ctrl+U underlines in the editor; it never marks the frame's feed unread from there.
        {ID_ACCEL_UNDERLINE, "Ctrl+U", ID_BLOG_UNDERLINE},
        {ID_ACCEL_BOLD, "Ctrl+B", ID_BLOG_BOLD},
        {ID_ACCEL_SELECT_ALL, "Ctrl+A", ID_BLOG_SELECT_ALL},
        {ID_ACCEL_CUT, "Ctrl+X", ID_BLOG_CUT},
        {ID_ACCEL_CUT_SHIFT_DELETE, "Shift+Delete", ID_BLOG_CUT},
        {ID_ACCEL_UNDO, "Ctrl+Z", ID_BLOG_UNDO},
        {ID_ACCEL_POST, "Ctrl+P", ID_BLOG_POST},
        // The clipboard keys are the editor's Copy and Paste, not the shown page's.
        {ID_ACCEL_PASTE, "Ctrl+V", ID_BLOG_PASTE},
        {ID_ACCEL_COPY_INSERT, "Ctrl+Insert", ID_BLOG_COPY},
        {ID_ACCEL_COPY, "Ctrl+C", ID_BLOG_COPY},
        {0, "no accelerator", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditorCommandFor(c.accelerator), c.command) << c.name;
}

TEST(KeyRouting, TextBoxesAndEditableElementsAreFields) {
    struct Element {
        const char* tag;
        const char* type;
        bool editable;
        bool field;
    } const elements[] = {
        {"INPUT", "text", false, true},
        {"input", "", false, true},
        {"INPUT", "password", false, true},
        {"INPUT", "Search", false, true},
        {"INPUT", "email", false, true},
        {"TEXTAREA", "", false, true},
        {"DIV", "", true, true},
        {"BODY", "", true, true},
        {"INPUT", "checkbox", false, false},
        {"INPUT", "radio", false, false},
        {"INPUT", "submit", false, false},
        {"INPUT", "BUTTON", false, false},
        {"INPUT", "file", false, false},
        {"SELECT", "", false, false},
        {"A", "", false, false},
        {"BODY", "", false, false},
        {"", "", false, false},
    };
    for (const Element& e : elements)
        EXPECT_EQ(IsEditableElement(e.tag, e.type, e.editable), e.field)
            << e.tag << " " << e.type << " " << e.editable;
}
