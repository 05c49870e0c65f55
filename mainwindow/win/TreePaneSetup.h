#pragma once
// What the feeds, memories and filter panes set up alike around their tree control: the
// control itself, the strip of entry images, the tree font of the settings, and the start of
// dragging one item under the mouse with its image. User-interface thread only.
#include "framework/win/Handle.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

// The tree control filling `parent`, with lines, buttons and the selection always shown;
// `extraStyle` adds to that (the feeds tree's info tips).
HWND CreateTreeControl(HWND parent, UINT id, DWORD extraStyle = 0);

// The image list of the tree strip (bitmap 311); `grow` makes room for images added after the
// strip (plug-in and site icons).
HIMAGELIST CreateTreeImages(int grow);

// The settings' tree font into `font`, the old one deleted only after the tree let go of it.
// It is made with the character set of the code page the settings' encoding names.
void ApplyTreeFont(HWND tree, CFontHandle& font);

// An entry's text as the tree holds it: converted from the code page the settings' encoding
// names, not the system's, so that a title in another code page reads as written.
std::wstring TreeText(const std::string& text);
// Sets the item's fields `item` names, with `text` as its text (in place of item.pszText).
bool SetTreeItem(HWND tree, const TVITEMA& item, const std::string& text);
// An item's text, its two images and whether it is bold.
bool SetTreeItemLook(HWND tree, HTREEITEM item, const std::string& text, int image,
                     int selectedImage, bool bold);
// A new last child of `parent` with no text yet, standing for `param`; null when none was made.
HTREEITEM AppendTreeItem(HWND tree, HTREEITEM parent, LPARAM param);

// Starts dragging the item `note` names: its drag image follows the mouse from where it was
// taken, `dragItem` is set, and the tree gets the focus and the mouse capture. Returns the drag
// image (the caller destroys it), or null when none could be made and no drag started.
HIMAGELIST BeginTreeDrag(HWND tree, const NMTREEVIEWA& note, HTREEITEM& dragItem);
