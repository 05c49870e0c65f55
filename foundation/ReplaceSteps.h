#pragma once
// The count of file-system steps behind SimulateReplaceFault, shared by the POSIX and Win32
// halves of ReplaceFileWithBackup so that a test fails the same step on both.

// One file-system step of a replace: false when the test seam makes this one fail.
bool ReplaceStepAllowed();
