/*
 * Keeps a process-wide countdown of file-system steps: negative allows every step, zero refuses,
 * otherwise each allowed step uses one.
 */
#include "foundation/ReplaceSteps.h"

#include "foundation/FileHandle.h"

#include <atomic>

namespace {

std::atomic<int> g_replaceSteps{-1};

} // namespace

bool ReplaceStepAllowed() {
    int left = g_replaceSteps.load();
    if (left < 0)
        return true;
    if (left == 0)
        return false;
    g_replaceSteps.store(left - 1);
    return true;
}

void SimulateReplaceFault(int steps) {
    g_replaceSteps.store(steps);
}
