#pragma once
// An HTTP transport for the update road's native tests: replies are scripted by path, every
// request is recorded, and a reply may throw from its body read to stand for the failures a
// worker must survive (a parser's exception, an allocation failure).
#include "foundation/HttpTransport.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct CFakeReply {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::function<void()> onRead; // called before the body is read; may throw
    std::function<void()> onSend; // called when the request is sent, before any reply
    // What the send ends with (a certificate failure sends nothing).
    HTTP::CHttpTransport::SendResult sendResult = HTTP::CHttpTransport::SendOk;
    // 401 unless the request carried a site login.
    bool needsLogin = false;
};

struct CFakeRequest {
    std::string host;
    int port = 0;
    std::string object;
    std::string headers;
    std::string siteUser; // the site login the request carried
};

class CFakeFeedServer {
public:
    static CFakeFeedServer& Instance() {
        static CFakeFeedServer server;
        return server;
    }
    void Reset() {
        std::lock_guard<std::mutex> lock(m_lock);
        m_replies.clear();
        m_log.clear();
    }
    void Set(const std::string& object, CFakeReply reply) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_replies[object] = std::move(reply);
    }
    CFakeReply Find(const std::string& object) {
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_replies.find(object);
        if (it != m_replies.end())
            return it->second;
        CFakeReply missing;
        missing.status = 404;
        return missing;
    }
    void Record(const CFakeRequest& request) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_log.push_back(request);
    }
    std::vector<CFakeRequest> Log() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_log;
    }

private:
    std::mutex m_lock;
    std::map<std::string, CFakeReply> m_replies;
    std::vector<CFakeRequest> m_log;
};

class CFakeTransport : public HTTP::CHttpTransport {
public:
    bool OpenSession(const std::string&, const HTTP::CProxySettings::Values&) override {
        return true;
    }
    bool Connect(const std::string& host, int port, bool,
                 const HTTP::CProxySettings::Values&) override {
        m_request.host = host;
        m_request.port = port;
        m_request.siteUser.clear();
        return host != "refused";
    }
    bool OpenRequest(const std::string&, const std::string& object,
                     const RequestOptions&) override {
        m_request.object = object;
        return true;
    }
    void SetProxyCredentials(const std::string&, const std::string&) override {}
    void SetSiteCredentials(const std::string& userName, const std::string&) override {
        m_request.siteUser = userName;
    }
    void IgnoreCertificateErrors() override {}
    SendResult Send(const std::string& headers, const std::string&) override {
        m_request.headers = headers;
        CFakeFeedServer::Instance().Record(m_request);
        m_reply = CFakeFeedServer::Instance().Find(m_request.object);
        m_offset = 0;
        if (m_reply.sendResult != SendOk)
            return m_reply.sendResult;
        if (m_reply.onSend)
            m_reply.onSend();
        if (m_reply.needsLogin && m_request.siteUser.empty())
            m_reply = CFakeReply{401, {}, "login", nullptr, nullptr};
        return SendOk;
    }
    bool QueryRawHeaders(std::string& raw) override {
        raw = "HTTP/1.1 " + std::to_string(m_reply.status) + " Reply\r\n";
        for (const auto& header : m_reply.headers)
            raw += header.first + ": " + header.second + "\r\n";
        raw += "Content-Length: " + std::to_string(m_reply.body.size()) + "\r\n\r\n";
        return true;
    }
    long Read(char* buffer, std::size_t size) override {
        if (m_reply.onRead) {
            auto onRead = std::move(m_reply.onRead);
            m_reply.onRead = nullptr;
            onRead();
        }
        const std::size_t n = std::min(size, m_reply.body.size() - m_offset);
        m_reply.body.copy(buffer, n, m_offset);
        m_offset += n;
        return static_cast<long>(n);
    }
    void CloseRequest() override {}
    void CloseConnection() override {}
    void CloseSession() override {}

private:
    CFakeRequest m_request;
    CFakeReply m_reply;
    std::size_t m_offset = 0;
};
