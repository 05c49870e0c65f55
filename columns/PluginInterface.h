#pragma once
// The functions a source plug-in library exports, each under its plain name. Texts are 8-bit
// and zero-terminated; output buffers belong to the caller, and a buffer size counts the
// characters before the terminating zero (the buffer holds one more). Window and icon handles
// travel as untyped pointers so this side stays portable.

using PluginBoolFn = bool (*)();
using PluginVoidFn = void (*)();
using PluginTextFn = const char* (*)();
using PluginIntFn = int (*)();
// settings text, its length, output buffer (or null), buffer size
using PluginUpdateFn = int (*)(const char* settings, int length, char* buffer, int size);
// parent window -> the settings page made as its child
using PluginCreateDialogFn = void* (*)(void* parent);
// settings text, its length, the settings page
using PluginSetupOptionsFn = void (*)(const char* settings, int length, void* page);
// settings page, output buffer (or null), buffer size
using PluginGetOptionsFn = int (*)(void* page, char* buffer, int size);
using PluginIconFn = void* (*)();

// What `update` answers with a buffer (with a null buffer: the length of the RSS text).
enum PluginUpdateResult { UpdateOk = 0, UpdateFailed = -1, UpdateBufferTooSmall = -2 };

// The buffer sizes the host offers first.
constexpr int kPluginUpdateBufferSize = 65536;
constexpr int kPluginOptionsBufferSize = 2048;
// The most a plug-in may ask for when the first buffer is too small.
constexpr int kPluginMaxTextSize = 16 * 1024 * 1024;
