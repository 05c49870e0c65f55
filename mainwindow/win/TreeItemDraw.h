#pragma once
// The custom draw of the three trees: each item in the colours the tree's look gives it, and
// the frame around the focused item drawn once the control has painted it.
#include "mainwindow/TreeItemColours.h"

#include <windows.h>

#include <commctrl.h>

// The answer to one NM_CUSTOMDRAW of `tree`; `selected` tells whether the item being painted
// belongs to the tree's selection (the feeds tree keeps its own).
LRESULT DrawTreeItem(NMTVCUSTOMDRAW& draw, HWND tree, TreeLook look, bool selected);
// The same for a tree whose selection is the control's own.
LRESULT DrawTreeItem(NMHDR* header, HWND tree, TreeLook look);
// True for the caret of a tree that has the keyboard focus.
bool IsFocusedTreeItem(HWND tree, HTREEITEM item);
