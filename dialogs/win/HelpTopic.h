#pragma once
// The program's help: "glimmerpost.chm" in the program's folder, opened at a topic through
// the HTML Help component when it is installed (without it, or without the file, nothing
// happens).
#include <windows.h>

#include <functional>
#include <string>

// The text handed to HTML Help: folder (with its trailing backslash), file name, topic.
std::string HelpTopicPath(const std::string& programFolder, const std::string& topic);
// `owner`: the window the help stays in front of (none for the pages that open it alone).
void OpenHelpTopic(const std::string& topic, HWND owner = nullptr);
// The help file with its table of contents.
void OpenHelpContents();
// Tests see the calls instead of the help viewer: (owner, path, command); null restores it.
void SetHelpRunner(std::function<void(HWND owner, const std::string& path, UINT command)> run);
