#pragma once
// A gzip file on zlib: written in one go, or read back unpacked. Reading the whole file is
// capped, because the packed size says nothing about the unpacked size: a small hostile
// download can unpack to more than a 32-bit process can hold.
#include "foundation/CompressedFile.h"

#include <cstdint>

class CGZipFile : public CCompressedFile {
public:
    enum Error { ErrorNone = 0, ErrorNotOpen, ErrorCorrupt, ErrorTooLarge };
    static constexpr std::size_t kDefaultReadLimit = 32u * 1024 * 1024;

    CGZipFile() = default;
    ~CGZipFile() override;

    // Mode 1 creates the file for writing, mode 2 opens an existing one for reading.
    // False when already open or the file cannot be opened (the mode then stays 0).
    bool Open(const std::string& path, int mode);
    bool Close() override;
    bool IsOpen() const override;
    bool Write(const void* data, std::size_t length) override;
    bool WriteString(const std::string& text) override;
    int Read(void* buffer, std::size_t length) override;
    // The whole unpacked content. False (out emptied) when nothing was read, on a damaged
    // or cut file, or when the content passes the read limit; GetError says which.
    bool ReadAll(std::string& out) override;
    // The same; a std::string always keeps a zero after its text.
    bool ReadAllText(std::string& out) { return ReadAll(out); }
    bool ApplyParams() override;

    void SetReadLimit(std::size_t bytes) { m_readLimit = bytes; }
    Error GetError() const { return m_error; }
    // The length of the file on disk, taken when opened for reading.
    std::int64_t GetPlainSize() const { return m_plainSize; }

private:
    void* m_file = nullptr; // gzFile
    std::int64_t m_plainSize = 0;
    std::size_t m_readLimit = kDefaultReadLimit;
    Error m_error = ErrorNone;
};
