#pragma once
// What the browser panes decide about their browser's events, as plain functions: which status
// texts reach the status bar, which navigations stay in the pane and which open through the
// frame, and which addresses a page's script may ask the frame to open.
#include <string>

// Every text except "Done" and texts holding "Downloading".
bool IsForwardedStatusText(const std::string& text);

// The preview: its own pages ("twopanel.html", "__temp.html") load in the pane; any other
// address, asked for while a page of ours is shown, opens through the frame (true).
bool PreviewOpensOutside(const std::string& address, const std::string& location);
// The newspaper: jumps inside its page ("onepanel.html#") stay; any other address, asked for
// while its page is shown, opens through the frame (true).
bool NewspaperOpensOutside(const std::string& address, const std::string& location);

// Addresses a page's script may have the frame open: http, https, ftp and mailto only.
bool IsOpenableAddress(const std::string& address);
