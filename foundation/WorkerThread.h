#pragma once
// A thread with an output file that the job may open for its result. Like every class that
// overrides Run, a job derived from it calls Stop() in its own destructor (see Thread.h).
#include "foundation/FileHandle.h"
#include "foundation/Thread.h"

class CWorkerThread : public CThread {
public:
    CWorkerThread() = default;
    // Waits for the thread, then closes the output file (the job may still be writing it).
    ~CWorkerThread() override;

    CFileHandle& OutputFile() { return m_outputFile; }

private:
    CFileHandle m_outputFile;
};
