/*
 * Wraps a zlib gzFile for writing in one go or for reading back with a cap. Open picks the mode,
 * and Write, Read, ReadAll and ApplyParams each check that mode before touching the stream. Close
 * returns the object to the closed mode. For reading, Open first takes the file's size on disk,
 * which ReadAll uses to size its chunk.
 */
#include "foundation/GZipFile.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <zlib.h>

namespace {
gzFile Gz(void* file) {
    return static_cast<gzFile>(file);
}

std::int64_t FileLength(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return -1;
    std::int64_t length = -1;
    if (std::fseek(f, 0, SEEK_END) == 0)
        length = std::ftell(f);
    std::fclose(f);
    return length;
}
} // namespace

CGZipFile::~CGZipFile() {
    Close();
}

bool CGZipFile::Open(const std::string& path, int mode) {
    if (IsOpen())
        return false;
    m_error = ErrorNone;
    gzFile file = nullptr;
    if (mode == ModeWrite) {
        file = gzopen(path.c_str(), "wb");
    } else if (mode == ModeRead) {
        // A file that cannot be opened or measured leaves the stream unopened, so the mode falls
        // back to closed.
        m_plainSize = FileLength(path);
        if (m_plainSize >= 0)
            file = gzopen(path.c_str(), "rb");
    }
    m_file = file;
    SetMode(file ? mode : ModeClosed);
    // Level and strategy can only be applied once the stream exists; ApplyParams refuses
    // otherwise.
    if (file && mode == ModeWrite)
        ApplyParams();
    return file != nullptr;
}

bool CGZipFile::Close() {
    if (!m_file)
        return false;
    const int result = gzclose(Gz(m_file));
    m_file = nullptr;
    SetMode(ModeClosed);
    return result == Z_OK;
}

bool CGZipFile::IsOpen() const {
    return m_file != nullptr;
}

bool CGZipFile::Write(const void* data, std::size_t length) {
    if (!m_file || m_mode != ModeWrite)
        return false;
    const char* bytes = static_cast<const char*>(data);
    while (length > 0) {
        // gzwrite takes an unsigned length and returns an int, so large buffers go in parts of 1
        // GiB; a 3 GiB buffer takes three calls.
        const unsigned part = static_cast<unsigned>(std::min<std::size_t>(length, 1u << 30));
        if (gzwrite(Gz(m_file), bytes, part) != static_cast<int>(part))
            return false;
        bytes += part;
        length -= part;
    }
    return true;
}

bool CGZipFile::WriteString(const std::string& text) {
    return Write(text.data(), text.size());
}

int CGZipFile::Read(void* buffer, std::size_t length) {
    if (!m_file || m_mode != ModeRead)
        return 0;
    // Clamped to INT_MAX so the count fits the int result; a longer request just reads less, and
    // ReadAll loops.
    const unsigned part = static_cast<unsigned>(std::min<std::size_t>(length, INT_MAX));
    const int read = gzread(Gz(m_file), buffer, part);
    if (read < 0)
        return -1;
    if (read == 0) {
        // zlib reports a cut or damaged stream only through its error state.
        int code = Z_OK;
        gzerror(Gz(m_file), &code);
        if (code != Z_OK && code != Z_STREAM_END)
            return -1;
    }
    return read;
}

bool CGZipFile::ReadAll(std::string& out) {
    out.clear();
    if (!m_file || m_mode != ModeRead) {
        m_error = ErrorNotOpen;
        return false;
    }
    // The chunk follows the packed size, within sensible bounds.
    const std::size_t chunk =
        static_cast<std::size_t>(std::clamp<std::int64_t>(m_plainSize, 4096, 1024 * 1024));
    std::string buffer(chunk, '\0');
    for (;;) {
        const int read = Read(&buffer[0], chunk);
        if (read < 0) {
            m_error = ErrorCorrupt;
            out.clear();
            return false;
        }
        if (read == 0)
            break;
        // Checked before appending, so out never grows past the limit, and its memory is released
        // on failure.
        if (out.size() + static_cast<std::size_t>(read) > m_readLimit) {
            m_error = ErrorTooLarge;
            out.clear();
            out.shrink_to_fit();
            return false;
        }
        out.append(buffer.data(), static_cast<std::size_t>(read));
    }
    m_error = ErrorNone;
    // An intact but empty file returns false with ErrorNone.
    return !out.empty();
}

bool CGZipFile::ApplyParams() {
    if (!m_file || m_mode != ModeWrite)
        return false;
    return gzsetparams(Gz(m_file), m_level, m_strategy) == Z_OK;
}
