#pragma once
// What the frame's new-feed and new-group commands do with their dialogs: ask, then create
// the entry at the top of the feed tree. Each returns the new entry, or none after Cancel (or
// when the tree refused it, e.g. an RSS address it already has). `configure` tells whether the
// user asked to open the new column's properties next.
#include <windows.h>

class CColumnTree;
class CColumnGroup;
class CTreeEntry;

CTreeEntry* RunNewRssFeedCommand(CColumnTree& tree, HWND owner, bool& configure);
CTreeEntry* RunNewWebFeedCommand(CColumnTree& tree, HWND owner, bool& configure);
CColumnGroup* RunNewGroupCommand(CColumnTree& tree, HWND owner);
