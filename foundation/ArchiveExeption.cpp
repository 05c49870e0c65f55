/*
 * Maps each CArchiveExeption code to a fixed message for logs and tests, so what() never allocates
 * and cannot throw.
 */
#include "foundation/ArchiveExeption.h"

const char* CArchiveExeption::what() const noexcept {
    switch (m_code) {
    case BadString:
        return "archive: bad string length";
    case BadCount:
        return "archive: bad record count";
    case BadChunk:
        return "archive: damaged chunk header";
    case ChunkOutside:
        return "archive: chunk runs past its parent or the file";
    case Unbalanced:
        return "archive: unbalanced chunk";
    case BadValue:
        return "archive: bad value";
    case Unwritable:
        return "archive: record cannot be written";
    case TooDeep:
        return "archive: records nested too deep";
    // Unspecified and any number outside the enum land here.
    default:
        return "archive: damaged";
    }
}
