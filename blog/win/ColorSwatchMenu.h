#pragma once
// The blog editor's colour menu (menu 370): its swatches are owner-drawn squares of their
// colour, the one under the mouse on the flat-menu highlight.
#include <windows.h>

// Makes every item of the popup an owner-drawn swatch, in order (the item data is the
// swatch's index + 1, so that no other owner-drawn menu takes it for its own).
void PrepareColorMenu(HMENU popup);
// True for an item PrepareColorMenu made.
bool IsColorMenuItem(UINT controlType, ULONG_PTR itemData);
void MeasureColorMenuItem(MEASUREITEMSTRUCT& measure);
void DrawColorMenuItem(const DRAWITEMSTRUCT& draw);
