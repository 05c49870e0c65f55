/*
 * Plays the wave file "Theme\notify.wav" from the program folder synchronously, with no fallback
 * system sound.
 */
#include "mainwindow/win/NotifySound.h"

#include "foundation/Environment.h"

#include <windows.h>
#include <mmsystem.h>

std::string NotifySoundPath() {
    return GetModuleFolder() + "Theme\\notify.wav";
}

bool PlayNotifySound() {
    const std::string path = NotifySoundPath();
    return ::PlaySoundA(path.c_str(), nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT) != FALSE;
}
