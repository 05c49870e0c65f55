#pragma once
// A change hint posted to the frame about one entry. The entry may be deleted before the
// message arrives, so the message names it by id and the frame looks the id up on arrival
// (UWM_ENTRYCHANGEDBYID); a hint for an entry gone by then is dropped.
#include <windows.h>

class CTreeEntry;

// False when nothing was posted: no frame, or an entry without an id (no tree holds it, so
// the frame could not find it).
bool PostEntryHint(HWND frame, int hint, const CTreeEntry& entry);
