#include "foundation/CharCase.h"

#include <array>
#include <windows.h>

namespace {

std::array<unsigned char, 256> BuildLowerTable() {
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i) {
        char c = static_cast<char>(i);
        CharLowerBuffA(&c, 1);
        table[i] = static_cast<unsigned char>(c);
    }
    return table;
}

} // namespace

const unsigned char* LowerCharTable() {
    // Built on first use: the system's code page is set by then.
    static const std::array<unsigned char, 256> table = BuildLowerTable();
    return table.data();
}

unsigned char LowerChar(unsigned char c) {
    return LowerCharTable()[c];
}
