#pragma once
// Lower-casing of one byte of 8-bit text in the system code page. Win32 asks the system (so
// Cyrillic and other letters of the code page fold too); POSIX folds ASCII only.
unsigned char LowerChar(unsigned char c);
// The same as a table of 256 bytes, for a loop over a long text: a call per byte cost a text
// search more than its comparisons did.
const unsigned char* LowerCharTable();
