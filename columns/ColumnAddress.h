#pragma once
// What a column downloads from: its address, the account it logs in with and the validators
// (ETag, Last-Modified) of the address's last reply. A base of the column kinds with an
// address (RSS and web columns), beside their column base.
//
// Threads: the user-interface thread edits these while the column's update job reads them and
// writes the validators (and, for a feed, a redirected or discovered address). They sit under
// one lock of their own and are handed out as copies.
#include <mutex>
#include <string>

class CColumnAddress {
public:
    CColumnAddress() = default;
    CColumnAddress(const CColumnAddress&) = delete;
    CColumnAddress& operator=(const CColumnAddress&) = delete;

    std::string GetUrl() const;
    std::string GetLogin() const;
    void SetLogin(const std::string& login);
    std::string GetPassword() const;
    void SetPassword(const std::string& password);

    std::string GetETag() const;
    std::string GetLastModified() const;
    void SetValidators(const std::string& etag, const std::string& lastModified);
    void ClearValidators() { SetValidators(std::string(), std::string()); }

    // The update job's changes. Each takes effect only while the column still has the address
    // the job fetched (from): an address the user edited during the run wins, and nothing of
    // the old address is stored under it.
    // A permanent redirect's new location: stored as it is, validators kept.
    bool SetRedirectedUrl(const std::string& from, const std::string& to);
    // The validators of a reply from that address.
    bool StoreValidators(const std::string& from, const std::string& etag,
                         const std::string& lastModified);

protected:
    // An address as the kind normalised it. A new address forgets the validators of the old
    // one: sent to the new one they could make its server answer "not modified" and the new
    // document would never be fetched.
    void StoreUrl(const std::string& url);
    // The same, only while the column still has the address `from`.
    bool StoreUrlReplacing(const std::string& from, const std::string& url);
    // The address and account as a stored file holds them (validators untouched).
    void RestoreAddress(const std::string& url, const std::string& login,
                        const std::string& password);
    // Address, account and validators of another column.
    void CopyAddressFrom(const CColumnAddress& other);
    // "<url>", then "<login>" and "<password>" when set, percent-encoded, of the column
    // element of the column files.
    void AppendAddressXml(std::string& out, int indent) const;

private:
    mutable std::mutex m_addressLock;
    std::string m_url;
    std::string m_login;
    std::string m_password;
    std::string m_etag;
    std::string m_lastModified;
};
