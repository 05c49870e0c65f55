#pragma once
// The POP3 plug-in's update: the mailbox's message headers as an RSS text.
#include <string>

// Reads the settings, logs in on port 110, lists every message's header; false when the
// settings are unreadable or the mailbox cannot be read.
bool ReadPop3Feed(const char* settings, int length, std::string& rss, unsigned short port = 110);
