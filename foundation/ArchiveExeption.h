#pragma once
// The one exception of the binary archive. Loaders catch it and treat the rest of the file as
// damaged; the code says what was wrong so a log or a test can tell the cases apart.
#include <exception>

class CArchiveExeption : public std::exception {
public:
    enum Code {
        Unspecified = 0,
        BadString = 1,    // string length negative, too long, or past the end of its chunk
        BadCount = 2,     // a record count outside its range or larger than the chunk can hold
        BadChunk = 3,     // a chunk header that cannot be whole (short, wrong position, size < 8)
        ChunkOutside = 4, // a chunk that reaches past its parent chunk or the end of the file
        Unbalanced = 5,   // EndChunk without a matching BeginChunk
        BadValue = 6,     // a record reader found a value it cannot accept
        Unwritable = 7,   // storing: a kept record that cannot be written where it would stand
        TooDeep = 8,      // loading: chunks nested deeper than any record the program writes
    };

    explicit CArchiveExeption(int code = Unspecified) : m_code(code) {}
    int GetCode() const { return m_code; }
    const char* what() const noexcept override;

private:
    int m_code;
};
