/*
 * Transient blocks come from the global operator new and go back through operator delete.
 */
#include "foundation/TransientMemory.h"

#include <new>

void* AllocateTransient(std::size_t bytes) {
    return ::operator new(bytes);
}

void FreeTransient(void* block) noexcept {
    ::operator delete(block);
}
