#pragma once
// The private messages the views, dialogs and workers send the main frame, and the change
// hints its broadcast routine passes to the entry concerned and to every view.
//
// A message whose argument is a pointer (an entry, a text) is sent, never posted: a posted
// pointer may name an entry that is gone, or a text that was freed, by the time it arrives.
// Where a message must be posted (it is handled after the sender's own work is done), it
// carries the entry's id instead, and the frame looks the entry up in the tree on arrival.

constexpr unsigned kUserBase = 0x0400; // WM_USER

constexpr unsigned UWM_SETTABTITLE = kUserBase + 106;
constexpr unsigned UWM_SHOWCONTEXTMENU = kUserBase + 107;
constexpr unsigned UWM_ENTRYCHANGED = kUserBase + 111;
constexpr unsigned UWM_BROWSERSTATUS = kUserBase + 112;
constexpr unsigned UWM_QUEUEUPDATE = kUserBase + 114;
constexpr unsigned UWM_BLOGTEXT = kUserBase + 115;
constexpr unsigned UWM_OPENURL = kUserBase + 116;
constexpr unsigned UWM_RUNSCRIPTCOLUMN = kUserBase + 124;
constexpr unsigned UWM_DELETESELECTED = kUserBase + 125;
constexpr unsigned UWM_DELETEMEMORYENTRY = kUserBase + 126;
constexpr unsigned UWM_ENTRYCHANGED2 = kUserBase + 127;
constexpr unsigned UWM_VERSIONCHECKED = kUserBase + 128;
constexpr unsigned UWM_NEWBROWSERTAB = kUserBase + 129;
constexpr unsigned UWM_SUBSCRIBETAB = kUserBase + 130;
constexpr unsigned UWM_CLOSEBROWSERTAB = kUserBase + 131;
constexpr unsigned UWM_ADDBROWSERTAB = kUserBase + 132;
constexpr unsigned UWM_IMPORTFEEDS = kUserBase + 133;
constexpr unsigned UWM_SELECTENTRY = kUserBase + 134;
// Our own: a change hint that has to be posted (wParam the hint code, lParam the entry's id,
// -1 for none). The entry is looked up in the tree when the message arrives; a hint for an
// entry that has gone by then is dropped.
constexpr unsigned UWM_ENTRYCHANGEDBYID = kUserBase + 140;
// Our own: an update worker ended (posted from the worker), so its connection is free.
constexpr unsigned UWM_UPDATEENDED = kUserBase + 141;
// Our own: the last open question has closed; the requests that waited for it run now
// (posted, so the code that asked has finished with its answer).
constexpr unsigned UWM_QUESTIONCLOSED = kUserBase + 142;
// Our own: a second copy of the program handed the frame a column file (the frame keeps the
// command; the message only wakes it once the sender has been answered).
constexpr unsigned UWM_HANDEDOPEN = kUserBase + 143;
// Our own, sent: one change hint for many entries at once (wParam the hint code, lParam a
// `const std::vector<CTreeEntry*>*` valid for the call). A bulk mark is one notice: the views
// take it in one pass, and a filter over many of the entries recounts once.
constexpr unsigned UWM_ENTRIESCHANGED = kUserBase + 144;

// Change hint codes.
enum ChangeHint : int {
    HINT_ENTRY_ADDED_UPDATE = 0,
    HINT_RSS_ADDED = 1,
    HINT_GROUP_ADDED = 2,
    HINT_SCRIPT_ADDED = 3,
    HINT_MEMORY_GROUP_ADDED = 4,
    HINT_MEMORY_CHANNEL_ADDED = 5,
    HINT_FILTER_ADDED = 6,
    HINT_PLUGIN_ADDED = 7,
    HINT_REMOVING_FIRST = 8, // 8 to 15: an entry of some kind is leaving the tree
    HINT_REMOVING_WEB_COLUMN = 8,
    HINT_REMOVING_RSS_COLUMN = 9,
    HINT_REMOVING_SCRIPT_COLUMN = 10,
    HINT_REMOVING_GROUP = 11,
    HINT_REMOVING_MEMORY_GROUP = 12,
    HINT_REMOVING_MEMORY_CHANNEL = 13,
    HINT_REMOVING_FILTER = 14,
    HINT_REMOVING_PLUGIN_COLUMN = 15,
    HINT_REMOVING_LAST = 15,
    HINT_SETTINGS_FIRST = 16, // 16 to 20: settings of an entry changed
    HINT_SETTINGS_LAST = 20,
    HINT_ITEMS_CHANGED = 21,
    HINT_ITEMS_CLEARED = 22,
    HINT_QUEUED = 23,
    HINT_UPDATE_STARTED = 24,
    HINT_UPDATE_FINISHED = 25,
    HINT_ALL_READ = 26,
    HINT_ALL_UNREAD = 27,
    HINT_SELECTED_READ = 28,
    HINT_SELECTED_UNREAD = 29,
    HINT_MEMORY_MOVED = 30,
    HINT_MEMORY_CHANNEL_RETITLED = 31,
    HINT_MEMORY_GROUP_RETITLED = 32,
    HINT_MEMORY_ITEM_STORED = 33,
    HINT_REFILL_TREE = 34,
    HINT_ENTRY_MOVED = 35,
};

inline bool IsRemovalHint(int code) {
    return code >= HINT_REMOVING_FIRST && code <= HINT_REMOVING_LAST;
}
// An entry of the feeds tree (not of the memories) is leaving it.
inline bool IsFeedsRemovalHint(int code) {
    return IsRemovalHint(code) && code != HINT_REMOVING_MEMORY_GROUP &&
           code != HINT_REMOVING_MEMORY_CHANNEL;
}
// Hints for items whose read state changed, which the filters watching the entry also get.
inline bool IsReadStateHint(int code) {
    return code >= HINT_ALL_READ && code <= HINT_SELECTED_UNREAD;
}
// Hints for a change the user made to the feed tree (entries added, leaving, edited, moved, a
// list imported), which the tree file is to take in soon.
// Hints for a change the user made to the memories tree or to the items stored in it, which
// "memories.dat" is to take in soon.
inline bool IsMemoriesChangeHint(int code) {
    return code == HINT_MEMORY_GROUP_ADDED || code == HINT_MEMORY_CHANNEL_ADDED ||
           code == HINT_REMOVING_MEMORY_GROUP || code == HINT_REMOVING_MEMORY_CHANNEL ||
           (code >= HINT_MEMORY_MOVED && code <= HINT_MEMORY_ITEM_STORED);
}
// Hints for items whose marks the user changed (read, unread, flagged, kept, deleted,
// cleared): the tree file of the entry's tree takes them in soon.
inline bool IsItemMarksHint(int code) {
    return code == HINT_ITEMS_CHANGED || code == HINT_ITEMS_CLEARED || IsReadStateHint(code);
}
inline bool IsTreeChangeHint(int code) {
    return (code >= HINT_ENTRY_ADDED_UPDATE && code <= HINT_SETTINGS_LAST &&
            code != HINT_MEMORY_GROUP_ADDED && code != HINT_MEMORY_CHANNEL_ADDED &&
            code != HINT_REMOVING_MEMORY_GROUP && code != HINT_REMOVING_MEMORY_CHANNEL) ||
           code == HINT_REFILL_TREE || code == HINT_ENTRY_MOVED;
}
