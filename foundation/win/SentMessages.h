#pragma once
// Answers the messages other threads have sent to this thread's windows, and nothing else:
// posted messages and input stay queued. The user-interface thread hands it to the event
// registry as its wait hook, so a listener on a worker that sends to a window cannot
// deadlock with an Unsubscribe on this thread (Win32 only).
void ServeSentMessages();
