#pragma once
// The main frame's idle worker: a worker that keeps the base Run.
#include "foundation/WorkerThread.h"

class CFrameThread : public CWorkerThread {};
