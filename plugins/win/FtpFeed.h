#pragma once
// The FTP plug-in's update: the files of one FTP directory as an RSS text (WinInet).
#include <string>

// False when the settings are unreadable or name no host, or the server cannot be reached or
// listed. An empty directory is a feed without items.
bool ReadFtpFeed(const char* settings, int length, std::string& rss);
