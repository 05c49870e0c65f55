#include "foundation/CharCase.h"

unsigned char LowerChar(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}
