#pragma once
// The one failure of the HTTP client: an error code, with the text the user sees.
#include <string>
#include <utility>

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
    // The server still holds a call of an earlier request that was given up on.
    ErrorServerBusy = 168,
    // So many servers hold calls of earlier requests that no new request may start.
    ErrorTooManyStuck = 169,
    // The server's certificate failed for a request that carries a password: nothing went.
    ErrorCertificate = 170,
};

std::string ErrorCodeToText(int code);
// The code a reply's status raises, or 0 for a status that passes.
int StatusToErrorCode(int status);

// Why a server's certificate failed.
enum CertificateProblem : int {
    CertificateUnknownAuthority,
    CertificateOtherName,
    CertificateOutOfDate,
    CertificateInvalid,
};
// "Error - the certificate of HOST ...": the server and the reason, for the user.
std::string CertificateErrorText(const std::string& server, CertificateProblem problem);

class CHttpExeption {
public:
    explicit CHttpExeption(int code) : m_code(code) {}
    // A failure whose words name more than its code can (the server, the reason).
    CHttpExeption(int code, std::string text) : m_code(code), m_text(std::move(text)) {}
    int GetCode() const { return m_code; }
    std::string GetText() const { return m_text.empty() ? ErrorCodeToText(m_code) : m_text; }

private:
    int m_code;
    std::string m_text;
};

} // namespace HTTP
