#pragma once
// Memory for large blocks that live only while one task runs (the pages of a document being
// parsed). On Windows they come from a heap of their own, so that they never split the C
// library's heap, where the items live: freed a moment later, such a block leaves a hole that
// long-lived items fill, and the heap grows round them. Elsewhere they come from operator new.
#include <cstddef>

// Throws std::bad_alloc like operator new.
void* AllocateTransient(std::size_t bytes);
// Takes a block from AllocateTransient, or null.
void FreeTransient(void* block) noexcept;
