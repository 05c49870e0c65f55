/*
 * Guards a column's address, account and validators with one mutex: each getter hands out a copy
 * taken under the lock, and each setter writes under it. The update job's changes carry the
 * address it fetched (`from`) and are compared and written under that same lock, so a user edit
 * can never land between the check and the write.
 */
#include "columns/ColumnAddress.h"

#include "columns/IndentedText.h"
#include "foundation/XmlTextTools.h"

std::string CColumnAddress::GetUrl() const {
    std::lock_guard<std::mutex> lock(m_addressLock);
    return m_url;
}

std::string CColumnAddress::GetLogin() const {
    std::lock_guard<std::mutex> lock(m_addressLock);
    return m_login;
}

void CColumnAddress::SetLogin(const std::string& login) {
    std::lock_guard<std::mutex> lock(m_addressLock);
    m_login = login;
}

std::string CColumnAddress::GetPassword() const {
    std::lock_guard<std::mutex> lock(m_addressLock);
    return m_password;
}

void CColumnAddress::SetPassword(const std::string& password) {
    std::lock_guard<std::mutex> lock(m_addressLock);
    m_password = password;
}

std::string CColumnAddress::GetETag() const {
    std::lock_guard<std::mutex> lock(m_addressLock);
    return m_etag;
}

std::string CColumnAddress::GetLastModified() const {
    std::lock_guard<std::mutex> lock(m_addressLock);
    return m_lastModified;
}

void CColumnAddress::SetValidators(const std::string& etag, const std::string& lastModified) {
    std::lock_guard<std::mutex> lock(m_addressLock);
    m_etag = etag;
    m_lastModified = lastModified;
}

bool CColumnAddress::SetRedirectedUrl(const std::string& from, const std::string& to) {
    std::lock_guard<std::mutex> lock(m_addressLock);
    // Example: the job fetched A while the user changed the address to B; A differs from B, so
    // this returns false and B stays.
    if (m_url != from)
        return false;
    m_url = to;
    return true;
}

bool CColumnAddress::StoreValidators(const std::string& from, const std::string& etag,
                                     const std::string& lastModified) {
    std::lock_guard<std::mutex> lock(m_addressLock);
    if (m_url != from)
        return false;
    m_etag = etag;
    m_lastModified = lastModified;
    return true;
}

void CColumnAddress::StoreUrl(const std::string& url) {
    std::lock_guard<std::mutex> lock(m_addressLock);
    // Storing the address the column already has keeps its validators, so the next request may
    // still be answered "not modified".
    if (url == m_url)
        return;
    m_url = url;
    m_etag.clear();
    m_lastModified.clear();
}

bool CColumnAddress::StoreUrlReplacing(const std::string& from, const std::string& url) {
    std::lock_guard<std::mutex> lock(m_addressLock);
    // Unlike SetRedirectedUrl, a true result here does not mean anything changed: an equal address
    // is accepted and its validators are kept.
    if (m_url != from)
        return false;
    if (url != m_url) {
        m_url = url;
        m_etag.clear();
        m_lastModified.clear();
    }
    return true;
}

void CColumnAddress::RestoreAddress(const std::string& url, const std::string& login,
                                    const std::string& password) {
    std::lock_guard<std::mutex> lock(m_addressLock);
    m_url = url;
    m_login = login;
    m_password = password;
}

void CColumnAddress::CopyAddressFrom(const CColumnAddress& other) {
    // Without this check, the scoped_lock below would take the same mutex twice.
    if (&other == this)
        return;
    // scoped_lock takes both mutexes without deadlock, even if another thread copies these two
    // columns the other way round.
    std::scoped_lock lock(m_addressLock, other.m_addressLock);
    m_url = other.m_url;
    m_login = other.m_login;
    m_password = other.m_password;
    m_etag = other.m_etag;
    m_lastModified = other.m_lastModified;
}

void CColumnAddress::AppendAddressXml(std::string& out, int indent) const {
    // Each getter takes the lock on its own, so the three values are read one after another.
    const std::string url = GetUrl();
    const std::string login = GetLogin();
    const std::string password = GetPassword();
    AppendIndentedLine(out, indent, "<url>" + XML::UrlEncode(url) + "</url>");
    if (!login.empty())
        AppendIndentedLine(out, indent, "<login>" + XML::UrlEncode(login) + "</login>");
    if (!password.empty())
        AppendIndentedLine(out, indent, "<password>" + XML::UrlEncode(password) + "</password>");
}
