#pragma once
// A thread with an output file that the job may open for its result. Like every class that
// overrides Run, a job derived from it calls Stop() in its own destructor (see Thread.h).
#include "foundation/OutputFile.h"
#include "foundation/Thread.h"

class CWorkerThread : public CThread {
public:
    CWorkerThread() = default;
    // Waits for the thread, then closes the output file (the job may still be writing it).
    ~CWorkerThread() override;

    COutputFile& OutputFile() { return m_outputFile; }

private:
    COutputFile m_outputFile;
};
