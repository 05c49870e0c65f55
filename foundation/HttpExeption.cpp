/*
 * Turns error codes, reply statuses and certificate or redirect failures into the words the user
 * sees. StatusToErrorCode decides which statuses raise an error at all. The other functions build
 * the text an exception carries in place of its code's own text.
 */
#include "foundation/HttpExeption.h"

namespace HTTP {

// Any code without a case, including 0 and the unused 5, reads "Unknown error".
std::string ErrorCodeToText(int code) {
    switch (code) {
    case ErrorNoConnection:
        return "Error - no internet connection";
    case ErrorConnect:
        return "Error - connection Error";
    case ErrorOpenRequest:
        return "Error - opening request ";
    case ErrorSend:
        return "Error - sending request";
    case ErrorTimeout:
        return "Error - timeout";
    case ErrorAuthorization:
        return "Error - authorization required";
    case ErrorProxyAuthorization:
        return "Error - proxy authorization required";
    case ErrorForbidden:
        return "Error - url forbidden ";
    case ErrorNotFound:
        return "Error - url not found ";
    case ErrorGone:
        return "Error - url gone ";
    case ErrorInternalServer:
        return "Error - internal server error";
    case ErrorBadRequest:
        return "Error - bad request ";
    case ErrorServer:
        return "Error - server error ";
    case ErrorTooLarge:
        return "Error - reply too large";
    case ErrorIncomplete:
        return "Error - reply cut short";
    case ErrorCancelled:
        return "Error - request stopped";
    case ErrorServerBusy:
        return "Error - server still holds an earlier request";
    case ErrorTooManyStuck:
        return "Error - too many servers hold earlier requests";
    case ErrorCertificate:
        return "Error - the server's certificate is not valid: nothing was sent";
    case ErrorLoginElsewhere:
        return "Error - the server sent the request on to another server: the login was not "
               "sent there";
    default:
        return "Unknown error";
    }
}

// CertificateInvalid keeps the default reason. Example: host "h" with CertificateOutOfDate gives
// "Error - the certificate of h is out of date: nothing was sent".
std::string CertificateErrorText(const std::string& server, CertificateProblem problem) {
    const char* why = "is not valid";
    switch (problem) {
    case CertificateUnknownAuthority:
        why = "comes from an unknown authority";
        break;
    case CertificateOtherName:
        why = "is made out for another name";
        break;
    case CertificateOutOfDate:
        why = "is out of date";
        break;
    case CertificateInvalid:
        break;
    }
    return "Error - the certificate of " + server + " " + why + ": nothing was sent";
}

// With asksLogin, the text names the login as kept back; otherwise it names the password and
// anything else the body held.
std::string LoginElsewhereText(const std::string& from, const std::string& to, bool asksLogin) {
    if (asksLogin)
        return "Error - " + from + " sent the request on to " + to +
               ", which asks for a login: the login for " + from + " was not sent there";
    return "Error - " + from + " sent the request on to " + to + ": the password for " + from +
           " was not sent there, nor anything else";
}

// Only the listed statuses and everything above 500 fail. For example, 501 and 503 give
// ErrorServer, while 500 has its own code. Redirects, 2xx and unlisted 4xx such as 405 return 0
// and pass.
int StatusToErrorCode(int status) {
    switch (status) {
    case 400:
        return ErrorBadRequest;
    case 401:
        return ErrorAuthorization;
    case 403:
        return ErrorForbidden;
    case 404:
        return ErrorNotFound;
    case 407:
        return ErrorProxyAuthorization;
    case 410:
        return ErrorGone;
    case 500:
        return ErrorInternalServer;
    default:
        return status > 500 ? ErrorServer : 0;
    }
}

} // namespace HTTP
