/*
 * The hint travels in wParam and the id in lParam. A failure of PostMessageA itself also comes
 * back as false.
 */
#include "mainwindow/win/PostedEntryHint.h"

#include "columns/TreeEntry.h"
#include "mainwindow/FrameMessages.h"

bool PostEntryHint(HWND frame, int hint, const CTreeEntry& entry) {
    if (!frame || entry.GetId() < 0)
        return false;
    return ::PostMessageA(frame, UWM_ENTRYCHANGEDBYID, static_cast<WPARAM>(hint),
                          static_cast<LPARAM>(entry.GetId())) != FALSE;
}
