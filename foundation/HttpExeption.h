#pragma once
// The one failure of the HTTP client: an error code, with the text the user sees.
#include <string>

namespace HTTP {

enum ErrorCode : int {
    ErrorNoConnection = 1,
    ErrorConnect = 2,
    ErrorOpenRequest = 3,
    ErrorSend = 4,
    ErrorTimeout = 6,
    ErrorAuthorization = 7,
    ErrorProxyAuthorization = 8,
    ErrorForbidden = 9,
    ErrorNotFound = 160,
    ErrorGone = 161,
    ErrorInternalServer = 162,
    ErrorBadRequest = 163,
    ErrorServer = 164,
    // A reply larger than the download may hold.
    ErrorTooLarge = 165,
    // The connection ended before the reply's announced length.
    ErrorIncomplete = 166,
    // The request's owner asked it to stop.
    ErrorCancelled = 167,
};

std::string ErrorCodeToText(int code);
// The code a reply's status raises, or 0 for a status that passes.
int StatusToErrorCode(int status);

class CHttpExeption {
public:
    explicit CHttpExeption(int code) : m_code(code) {}
    int GetCode() const { return m_code; }
    std::string GetText() const { return ErrorCodeToText(m_code); }

private:
    int m_code;
};

} // namespace HTTP
