#pragma once
// What the frame does with Tab, Enter and Space before a pane sees them: the focus moves
// between the panes, the selected entry opens, the next column or item with unread items is
// chosen. Portable; the frame tells where the focus is and runs the answer.

// Where the keyboard focus is, as far as the keys care.
enum class FramePane {
    Other,   // inside the frame, none of the panes below
    Outside, // not in the frame at all (a dialog, another window)
    FeedsTree,
    FiltersTree,
    MemoriesTree,
    ItemList,
    Page,       // the preview or the newspaper page
    BrowserTab, // a browser tab's page
    PageField,  // a field of any page that takes typing: its Tab, Enter and Space are its own
};

enum class FrameKeyAction {
    None,        // the key goes on to the pane
    NextViewTab, // Ctrl+Tab
    FocusFeedsTree,
    FocusItemList,
    FocusPage,            // the shown page: the newspaper, or the preview in three panels
    EditSelected,         // Enter: properties of the selected entry
    OpenEntryPage,        // Ctrl+Enter in a tree or the item list
    NextUnreadColumn,     // Ctrl+Space
    PreviousUnreadColumn, // Ctrl+Shift+Space
    Forward,              // Space
    Back,                 // Shift+Space
};

struct FrameKeyContext {
    FramePane focus = FramePane::Other;
    bool threePanel = true;
    bool browserTabCurrent = false; // a browser tab, not "Feeds", is the current view tab
    bool entrySelected = false;
    bool scriptColumnSelected = false;
};

// The action for a key-down of `key` (a virtual-key code: only Tab 0x09, Enter 0x0D and Space
// 0x20 have any) with the Ctrl and Shift states.
FrameKeyAction ClassifyFrameKey(unsigned key, bool ctrl, bool shift,
                                const FrameKeyContext& context);
