// The pool of text buffers that updates read replies and feed files into, and the memory for
// short-lived large blocks (natively operator new; under LeakSanitizer nothing is left over).
#include "foundation/ScratchText.h"
#include "foundation/TransientMemory.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

TEST(ScratchText, ABufferGivenBackIsHandedOutAgainEmptyWithItsBlock) {
    const char* block;
    {
        CScratchText first;
        first.Get().assign(40000, 'x');
        block = first.Get().data();
    }
    CScratchText again;
    EXPECT_TRUE(again.Get().empty());
    EXPECT_GE(again.Get().capacity(), 40000u);
    EXPECT_EQ(static_cast<const void*>(again.Get().data()), static_cast<const void*>(block));
    // A second one at the same time does not share it.
    CScratchText other;
    EXPECT_NE(static_cast<const void*>(other.Get().data()), static_cast<const void*>(block));
}

TEST(ScratchText, ThePoolKeepsNeitherHugeBuffersNorMoreThanItsShare) {
    {
        // Empty the pool into holders of our own, then drop them with nothing in them.
        std::vector<std::unique_ptr<CScratchText>> drain;
        while (CScratchText::Pooled() > 0)
            drain.push_back(std::make_unique<CScratchText>());
        for (auto& held : drain)
            held->Get().shrink_to_fit();
    }
    ASSERT_EQ(CScratchText::Pooled(), 0u) << "a buffer without a block of its own was kept";
    {
        CScratchText huge;
        huge.Get().assign(CScratchText::kLargestKept + 1, 'h');
    }
    EXPECT_EQ(CScratchText::Pooled(), 0u) << "a huge buffer was kept";
    {
        std::vector<std::unique_ptr<CScratchText>> many;
        for (std::size_t i = 0; i < CScratchText::kMostKept + 5; ++i) {
            many.push_back(std::make_unique<CScratchText>());
            many.back()->Get().assign(100, 'm');
        }
    }
    EXPECT_EQ(CScratchText::Pooled(), CScratchText::kMostKept);
}

TEST(TransientMemory, BlocksAreUsableAlignedAndFreed) {
    std::vector<void*> blocks;
    for (std::size_t size : {std::size_t(1), std::size_t(16 * 1024), std::size_t(1024 * 1024)}) {
        void* block = AllocateTransient(size);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(double), 0u);
        std::memset(block, 0xab, size);
        blocks.push_back(block);
    }
    for (void* block : blocks)
        FreeTransient(block);
    FreeTransient(nullptr);
}

#if defined(_WIN32)
// The point of the seam: a large short-lived block is not carved out of the heap that malloc,
// and so every item, uses.
TEST(TransientMemory, BlocksLieOutsideTheCRuntimeHeap) {
    using GetHeap = intptr_t(__cdecl*)();
    auto get = reinterpret_cast<GetHeap>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleA("msvcrt.dll"), "_get_heap_handle")));
    ASSERT_NE(get, nullptr);
    HANDLE crt = reinterpret_cast<HANDLE>(get());
    void* ordinary = std::malloc(32 * 1024);
    ASSERT_TRUE(::HeapValidate(crt, 0, ordinary)) << "the C runtime heap was not found";
    void* transient = AllocateTransient(32 * 1024);
    EXPECT_FALSE(::HeapValidate(crt, 0, transient));
    FreeTransient(transient);
    std::free(ordinary);
}
#endif
