#pragma once
// The interface of a compressed file that is either written or read, never both.
#include <cstddef>
#include <string>

class CCompressedFile {
public:
    enum Mode { ModeClosed = 0, ModeWrite = 1, ModeRead = 2 };

    CCompressedFile() = default;
    virtual ~CCompressedFile() = default;
    CCompressedFile(const CCompressedFile&) = delete;
    CCompressedFile& operator=(const CCompressedFile&) = delete;

    virtual bool SetMode(int mode) {
        m_mode = mode;
        return true;
    }
    virtual bool Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual bool Write(const void* data, std::size_t length) = 0;
    virtual bool WriteString(const std::string& text) = 0;
    // Unpacked bytes read: 0 at the end (or when not reading), -1 on an error.
    virtual int Read(void* buffer, std::size_t length) = 0;
    virtual bool ReadAll(std::string& out) = 0;
    virtual bool ApplyParams() = 0;

    int GetMode() const { return m_mode; }
    // -1 is the library's default level, 0 its default strategy; used when writing.
    void SetLevel(int level) { m_level = level; }
    void SetStrategy(int strategy) { m_strategy = strategy; }

protected:
    int m_mode = ModeClosed;
    int m_level = -1;
    int m_strategy = 0;
};
