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
    // A redirect led to another server, which asked for the login (or would have had the
    // password a body holds): the credentials were not sent there.
    ErrorLoginElsewhere = 171,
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
// "Error - FROM sent the request on to TO ...": the server the credentials were given for,
// the one a redirect named, and what was kept back (`asksLogin`: TO asked for a login; else a
// body holding a password was not sent).
std::string LoginElsewhereText(const std::string& from, const std::string& to, bool asksLogin);

class CHttpExeption {
public:
    explicit CHttpExeption(int code) : m_code(code) {}
    // A failure whose words name more than its code can (the server, the reason).
    CHttpExeption(int code, std::string text) : m_code(code), m_text(std::move(text)) {}
    int GetCode() const { return m_code; }
    // The words name more than the code's text does.
    bool HasOwnText() const { return !m_text.empty(); }
    std::string GetText() const { return m_text.empty() ? ErrorCodeToText(m_code) : m_text; }

private:
    int m_code;
    std::string m_text;
};

} // namespace HTTP
