#include "mainwindow/KeyRouting.h"

#include "resources/CommandIds.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace {

bool OneOf(int command, std::initializer_list<int> commands) {
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

// The editor's own commands: its formatting and editing keys, and Copy and Paste, which the
// frame routes to the window that has the focus.
bool IsEditorCommand(int command) {
    return OneOf(command,
                 {ID_ACCEL_SELECT_ALL, ID_ACCEL_BOLD, ID_ACCEL_INSERT_IMAGE, ID_ACCEL_ITALIC,
                  ID_ACCEL_PASTE_LINK, ID_ACCEL_ORDERED_LIST, ID_ACCEL_POST, ID_ACCEL_BLOCK_QUOTE,
                  ID_ACCEL_INSERT_TABLE, ID_ACCEL_UNDERLINE, ID_ACCEL_CUT,
                  ID_ACCEL_CUT_SHIFT_DELETE, ID_ACCEL_UNDO, ID_ACCEL_COPY, ID_ACCEL_COPY_INSERT,
                  ID_ACCEL_PASTE, ID_ACCEL_FIND});
}

// What a page field leaves to the frame: the page's own commands, none of them a key the
// field edits with.
bool IsPageCommand(int command) {
    return OneOf(command, {ID_ACCEL_CLOSE_TAB, ID_ACCEL_FIND, ID_ACCEL_FIND_NEXT,
                           ID_ACCEL_TEXT_SMALLER, ID_ACCEL_TEXT_LARGER});
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

bool FrameCommandRunsFor(int command, KeyTarget target) {
    switch (target) {
    case KeyTarget::FramePane:
    case KeyTarget::Dialog:
        return true;
    case KeyTarget::PageField:
        return IsPageCommand(command);
    case KeyTarget::BlogEditor:
        return IsEditorCommand(command);
    case KeyTarget::OtherWindow:
        return false;
    }
    return false;
}

bool IsEditableElement(const std::string& tag, const std::string& type, bool contentEditable) {
    if (contentEditable)
        return true;
    const std::string name = Lower(tag);
    if (name == "textarea")
        return true;
    if (name != "input")
        return false;
    // Boxes that are clicked or chosen from take no typing; every other kind (text, password,
    // search, an unknown or missing type) is a text box.
    const std::string kind = Lower(type);
    return !(kind == "checkbox" || kind == "radio" || kind == "button" || kind == "submit" ||
             kind == "reset" || kind == "image" || kind == "file" || kind == "hidden" ||
             kind == "range" || kind == "color");
}
