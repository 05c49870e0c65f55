#pragma once
// A toolbar built from a TOOLBAR resource (its button ids and separators) and the bitmap of the
// same id (one image per button, in order).
#include <windows.h>

#include <vector>

// A TOOLBAR resource: the image size (1 to 256 pixels each way) and one command id per item
// (0 for a separator).
struct CToolBarLayout {
    int width = 0;
    int height = 0;
    std::vector<UINT> items;
};
// The TOOLBAR resource `resourceId` of `module`; false when it is missing or not well formed.
bool LoadToolBarLayout(HINSTANCE module, UINT resourceId, CToolBarLayout& layout);

// A flat toolbar child of `parent` with the resource's buttons; null when the resource is
// missing. The bar fits a rebar band (no divider, no own resizing).
HWND CreateToolBarFromResource(HWND parent, UINT resourceId, UINT controlId, bool visible);
// Gives a button a drop-down arrow beside it.
void SetToolBarButtonDropDown(HWND toolbar, UINT commandId);
