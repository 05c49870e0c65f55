#pragma once
// The "depth" field and its spin of the pattern builder's views ("Html" and "Web Page").
#include <windows.h>

// The depth typed in the dialog's field, within the builder's limits.
int ReadPatternDepth(HWND dialog);
// The depth for "Build": false, after the message naming the field and its range with the
// focus back on it, when the field holds no whole number within the limits.
bool TakePatternDepth(HWND dialog, int& depth);
// A spin step: the field takes the stepped depth, within the limits.
void StepPatternDepth(HWND dialog, int delta);
