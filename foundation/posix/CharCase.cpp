/*
 * Lower-cases bytes through a 256-entry table built at compile time, in which only ASCII 'A' to
 * 'Z' change; LowerCharTable hands out that same table.
 */
#include "foundation/CharCase.h"

#include <array>

namespace {

constexpr std::array<unsigned char, 256> BuildLowerTable() {
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(i >= 'A' && i <= 'Z' ? i + ('a' - 'A') : i);
    return table;
}

constexpr std::array<unsigned char, 256> g_lower = BuildLowerTable();

} // namespace

unsigned char LowerChar(unsigned char c) {
    return g_lower[c];
}

const unsigned char* LowerCharTable() {
    return g_lower.data();
}
