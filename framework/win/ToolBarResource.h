#pragma once
// A toolbar built from a TOOLBAR resource (its button ids and separators) and the bitmap of the
// same id (one image per button, in order).
#include <windows.h>

// A flat toolbar child of `parent` with the resource's buttons; null when the resource is
// missing. The bar fits a rebar band (no divider, no own resizing).
HWND CreateToolBarFromResource(HWND parent, UINT resourceId, UINT controlId, bool visible);
// Gives a button a drop-down arrow beside it.
void SetToolBarButtonDropDown(HWND toolbar, UINT commandId);
