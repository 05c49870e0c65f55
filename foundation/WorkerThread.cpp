/*
 * Stop must join the job before its output file is closed.
 */
#include "foundation/WorkerThread.h"

CWorkerThread::~CWorkerThread() {
    Stop();
    m_outputFile.Close();
}
