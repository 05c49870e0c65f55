#pragma once
// The program's help: "glimmerpost.chm" in the program's folder, opened at a topic through
// the HTML Help component when it is installed (without it, or without the file, nothing
// happens).
#include <string>

// The text handed to HTML Help: folder (with its trailing backslash), file name, topic.
std::string HelpTopicPath(const std::string& programFolder, const std::string& topic);
void OpenHelpTopic(const std::string& topic);
// The help file with its table of contents.
void OpenHelpContents();
