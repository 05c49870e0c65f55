#pragma once
// The "depth" field and its spin of the pattern builder's views ("Html" and "Web Page").
#include <windows.h>

// The depth typed in the dialog's field, within the builder's limits.
int ReadPatternDepth(HWND dialog);
// A spin step: the field takes the stepped depth, within the limits.
void StepPatternDepth(HWND dialog, int delta);
