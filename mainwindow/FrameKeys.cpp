#include "mainwindow/FrameKeys.h"

namespace {

constexpr unsigned kTab = 0x09;
constexpr unsigned kEnter = 0x0D;
constexpr unsigned kSpace = 0x20;

bool IsListPane(FramePane pane) {
    return pane == FramePane::FeedsTree || pane == FramePane::FiltersTree ||
           pane == FramePane::MemoriesTree || pane == FramePane::ItemList;
}

// Tab walks the panes that are shown: the feeds tree, the item list (three panels), the
// page, and back to the tree. A hidden pane never takes the focus: it would swallow the keys.
FrameKeyAction NextFocus(const FrameKeyContext& context) {
    switch (context.focus) {
    case FramePane::FeedsTree:
        return context.threePanel ? FrameKeyAction::FocusItemList : FrameKeyAction::FocusPage;
    case FramePane::ItemList:
        return FrameKeyAction::FocusPage;
    default:
        return FrameKeyAction::FocusFeedsTree;
    }
}

} // namespace

FrameKeyAction ClassifyFrameKey(unsigned key, bool ctrl, bool shift,
                                const FrameKeyContext& context) {
    if (context.focus == FramePane::Outside || context.focus == FramePane::BrowserTab ||
        context.focus == FramePane::PageField)
        return FrameKeyAction::None;
    if (context.scriptColumnSelected)
        return FrameKeyAction::None;
    switch (key) {
    case kTab:
        if (ctrl)
            return FrameKeyAction::NextViewTab;
        return NextFocus(context);
    case kEnter:
        if (!context.entrySelected || context.browserTabCurrent)
            return FrameKeyAction::None;
        if (!ctrl)
            return FrameKeyAction::EditSelected;
        return IsListPane(context.focus) ? FrameKeyAction::OpenEntryPage : FrameKeyAction::None;
    case kSpace:
        if (ctrl)
            return shift ? FrameKeyAction::PreviousUnreadColumn : FrameKeyAction::NextUnreadColumn;
        return shift ? FrameKeyAction::Back : FrameKeyAction::Forward;
    default:
        return FrameKeyAction::None;
    }
}
