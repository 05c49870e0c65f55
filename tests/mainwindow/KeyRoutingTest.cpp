// Which of the frame's accelerator commands a key runs, by the window it was typed in: all of
// them in the frame's panes, only the editor's in the blog editor, only the page's own in a
// field of a page, none in another window; and which focused page elements are fields.
#include "mainwindow/KeyRouting.h"

#include "resources/CommandIds.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    int command;
    const char* name;
    bool framePane;
    bool pageField;
    bool blogEditor;
    bool otherWindow;
};

const Case kCases[] = {
    // The keys that cleared, marked or deleted the selected feed from an editor or a page.
    {ID_ACCEL_CLEAR_ALL_ITEMS, "Ctrl+Delete", true, false, false, false},
    {ID_ACCEL_MARK_ALL_READ, "Ctrl+M", true, false, false, false},
    {ID_ACCEL_NEW_FEED, "Ctrl+N", true, false, false, false},
    {ID_ACCEL_DELETE_SELECTED, "keypad .", true, false, false, false},
    {ID_ACCEL_UPDATE, "F5", true, false, false, false},
    {ID_ACCEL_MARK_READ, "Alt+M", true, false, false, false},
    // The editor's keys: its commands in the editor, the field's own in a page.
    {ID_ACCEL_SELECT_ALL, "Ctrl+A", true, false, true, false},
    {ID_ACCEL_CUT, "Ctrl+X", true, false, true, false},
    {ID_ACCEL_CUT_SHIFT_DELETE, "Shift+Delete", true, false, true, false},
    {ID_ACCEL_UNDO, "Ctrl+Z", true, false, true, false},
    {ID_ACCEL_BOLD, "Ctrl+B", true, false, true, false},
    {ID_ACCEL_PASTE, "Ctrl+V", true, false, true, false},
    {ID_ACCEL_COPY_INSERT, "Ctrl+Insert", true, false, true, false},
    // The page's own commands stay with a page field.
    {ID_ACCEL_CLOSE_TAB, "Ctrl+W", true, true, false, false},
    {ID_ACCEL_FIND_NEXT, "F3", true, true, false, false},
    {ID_ACCEL_TEXT_LARGER, "Ctrl+plus", true, true, false, false},
    {ID_ACCEL_FIND, "Ctrl+F", true, true, true, false},
};

} // namespace

TEST(KeyRouting, EachWindowRunsOnlyTheCommandsThatAreItsOwn) {
    for (const Case& c : kCases) {
        EXPECT_EQ(FrameCommandRunsFor(c.command, KeyTarget::FramePane), c.framePane) << c.name;
        EXPECT_EQ(FrameCommandRunsFor(c.command, KeyTarget::PageField), c.pageField) << c.name;
        EXPECT_EQ(FrameCommandRunsFor(c.command, KeyTarget::BlogEditor), c.blogEditor) << c.name;
        EXPECT_EQ(FrameCommandRunsFor(c.command, KeyTarget::OtherWindow), c.otherWindow) << c.name;
        // Dialogs keep the frame's keys; their edit boxes are protected before the table.
        EXPECT_TRUE(FrameCommandRunsFor(c.command, KeyTarget::Dialog)) << c.name;
    }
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
