// The arena a parsed document's nodes and texts live in.
#include "foundation/XmlArena.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool Aligned(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t) == 0;
}

// Texts are packed without alignment; every object after one must still be aligned, and
// nothing handed out may overlap what came before, across page changes and oversized blocks.
TEST(XmlArena, ObjectsStayAlignedAndTextsIntactBetweenThem) {
    XML::Arena arena;
    struct Block {
        char* at;
        std::size_t size;
        char fill;
    };
    std::vector<Block> blocks;
    std::vector<std::pair<const char*, std::string>> texts;
    const std::size_t objectSizes[] = {1, 24, 96, 5000, 70000, 3 * 1024 * 1024};
    for (int round = 0; round < 400; ++round) {
        const std::string text(static_cast<std::size_t>(round % 37 + 1),
                               static_cast<char>('a' + round % 26));
        texts.emplace_back(arena.CopyText(text.data(), text.size()), text);
        const std::size_t size = objectSizes[round % 6];
        char* object = static_cast<char*>(arena.Allocate(size));
        ASSERT_TRUE(Aligned(object)) << "round " << round;
        const char fill = static_cast<char>(round);
        std::memset(object, fill, size);
        blocks.push_back({object, size, fill});
    }
    for (const auto& text : texts) {
        EXPECT_EQ(std::string(text.first, text.second.size()), text.second);
    }
    for (const Block& block : blocks) {
        for (std::size_t i = 0; i < block.size; i += 997) {
            ASSERT_EQ(block.at[i], block.fill);
        }
        ASSERT_EQ(block.at[block.size - 1], block.fill);
    }
}

} // namespace
