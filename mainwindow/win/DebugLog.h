#pragma once
// What the program has to tell when no window may be shown (the Windows session is ending).
// It keeps no log file: the text goes to the debugger's output, and to a sink a test may set.
#include <string>

void WriteDebugLog(const std::string& text);

using DebugLogSink = void (*)(const std::string& text);
void SetDebugLogSink(DebugLogSink sink);
