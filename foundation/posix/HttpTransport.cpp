/*
 * Supplies the HTTP transport factory for the native build. It returns a transport object whose
 * calls all end at once without touching the network.
 */
#include "foundation/HttpTransport.h"

namespace HTTP {

namespace {
// The native build has no HTTP layer: every request fails to connect.
class CNoTransport : public CHttpTransport {
public:
    // Opening a session succeeds so that callers get as far as Connect, which fails. Every later
    // call reports failure or does nothing, and Read returns -1.
    bool OpenSession(const std::string&, const CProxySettings::Values&) override { return true; }
    bool Connect(const std::string&, int, bool, const CProxySettings::Values&) override {
        return false;
    }
    bool OpenRequest(const std::string&, const std::string&, const RequestOptions&) override {
        return false;
    }
    void SetProxyCredentials(const std::string&, const std::string&) override {}
    void SetSiteCredentials(const std::string&, const std::string&) override {}
    void IgnoreCertificateErrors() override {}
    SendResult Send(const std::string&, const std::string&) override { return SendFailed; }
    bool QueryRawHeaders(std::string&) override { return false; }
    long Read(char*, std::size_t) override { return -1; }
    void CloseRequest() override {}
    void CloseConnection() override {}
    void CloseSession() override {}
};
} // namespace

// Each call returns a new object owned by the caller.
std::unique_ptr<CHttpTransport> CreateHttpTransport() {
    return std::make_unique<CNoTransport>();
}

} // namespace HTTP
