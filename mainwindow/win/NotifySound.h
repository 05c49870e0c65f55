#pragma once
// The sound of new items: "Theme\notify.wav" beside the program, played to its end on the
// calling thread (an update worker). A missing file plays nothing, not the system's default.
#include <string>

std::string NotifySoundPath();
bool PlayNotifySound();
