#include "mainwindow/KeyRouting.h"

#include "resources/BlogIds.h"
#include "resources/CommandIds.h"

#include <algorithm>
#include <cctype>

namespace {

struct EditorKey {
    int accelerator;
    int command;
};

// The keys of the frame's table that are the editor's, with the command each runs there.
const EditorKey kEditorKeys[] = {
    {ID_ACCEL_SELECT_ALL, ID_BLOG_SELECT_ALL},
    {ID_ACCEL_BOLD, ID_BLOG_BOLD},
    {ID_ACCEL_INSERT_IMAGE, ID_BLOG_INSERT_IMAGE},
    {ID_ACCEL_ITALIC, ID_BLOG_ITALIC},
    {ID_ACCEL_PASTE_LINK, ID_BLOG_PASTE_LINK},
    {ID_ACCEL_ORDERED_LIST, ID_BLOG_ORDERED_LIST},
    {ID_ACCEL_POST, ID_BLOG_POST},
    {ID_ACCEL_BLOCK_QUOTE, ID_BLOG_BLOCK_QUOTE},
    {ID_ACCEL_INSERT_TABLE, ID_BLOG_INSERT_TABLE},
    {ID_ACCEL_UNDERLINE, ID_BLOG_UNDERLINE},
    {ID_ACCEL_CUT, ID_BLOG_CUT},
    {ID_ACCEL_CUT_SHIFT_DELETE, ID_BLOG_CUT},
    {ID_ACCEL_UNDO, ID_BLOG_UNDO},
    {ID_ACCEL_COPY, ID_BLOG_COPY},
    {ID_ACCEL_COPY_INSERT, ID_BLOG_COPY},
    {ID_ACCEL_PASTE, ID_BLOG_PASTE},
};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

bool FrameCommandsRunIn(KeyTarget target) {
    return target == KeyTarget::FramePane;
}

int EditorCommandFor(int accelerator) {
    for (const EditorKey& key : kEditorKeys) {
        if (key.accelerator == accelerator)
            return key.command;
    }
    return 0;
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
