/*
 * Serves allocations from a private Win32 heap created on first use and destroyed at process exit.
 */
#include "foundation/TransientMemory.h"

#include <windows.h>

#include <new>

namespace {

// Made on first use and destroyed with the process's statics, when no task runs any more.
class CTransientHeap {
public:
    CTransientHeap() : m_heap(::HeapCreate(0, 0, 0)) {}
    ~CTransientHeap() {
        if (m_heap)
            ::HeapDestroy(m_heap);
    }
    CTransientHeap(const CTransientHeap&) = delete;
    CTransientHeap& operator=(const CTransientHeap&) = delete;

    HANDLE Get() const { return m_heap; }

private:
    HANDLE m_heap;
};

HANDLE TransientHeap() {
    static CTransientHeap heap;
    return heap.Get();
}

} // namespace

void* AllocateTransient(std::size_t bytes) {
    HANDLE heap = TransientHeap();
    // A zero-byte request asks for one byte. A missing heap or a failed allocation throws
    // bad_alloc, so callers never get null.
    void* block = heap ? ::HeapAlloc(heap, 0, bytes ? bytes : 1) : nullptr;
    if (!block)
        throw std::bad_alloc();
    return block;
}

void FreeTransient(void* block) noexcept {
    // Null is ignored.
    if (block)
        ::HeapFree(TransientHeap(), 0, block);
}
