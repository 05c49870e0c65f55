/*
 * Prefixes each message, ends it with a newline and writes it to the debugger's output; a sink,
 * when set, gets the text without the prefix.
 */
#include "mainwindow/win/DebugLog.h"

#include <windows.h>

#include <atomic>

namespace {
std::atomic<DebugLogSink> g_sink{nullptr};
}

void WriteDebugLog(const std::string& text) {
    std::string line = "Glimmerpost: " + text;
    if (line.empty() || line.back() != '\n')
        line += '\n';
    ::OutputDebugStringA(line.c_str());
    if (DebugLogSink sink = g_sink.load())
        sink(text);
}

void SetDebugLogSink(DebugLogSink sink) {
    g_sink.store(sink);
}
