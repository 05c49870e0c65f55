#include "foundation/win/SentMessages.h"

#include <windows.h>

void ServeSentMessages() {
    // Peeking runs every pending sent message; PM_QS_SENDMESSAGE looks at nothing else.
    MSG msg;
    ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}
