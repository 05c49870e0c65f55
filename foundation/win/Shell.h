#pragma once
// Opening web addresses outside the program (Win32 only).
#include <string>

// Starts the program that opens "keyboard.html" in the program folder with the address as its
// argument, or, when there is none, lets the shell "open" the address; shown normally.
void OpenInBrowser(const std::string& url);
