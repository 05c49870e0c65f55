#pragma once
// One update of an RSS column on its own worker: a conditional GET of the feed into the
// column's cache file (gzip unpacked, charset converted), the site icon, then the merge and
// under the job's lock, then the column's completion (new-item actions, notices) outside it. The
// column is always completed unless the update was cancelled.
#include "columns/ColumnDownloadJob.h"
#include "foundation/HttpTransport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CRssColumn;
class CUrlParts;

namespace HTTP {
class CMemoryRequest;
}

class CUpdateJob : public CColumnDownloadJob {
public:
    using TransportFactory = std::function<std::unique_ptr<HTTP::CHttpTransport>()>;

    CUpdateJob() = default;
    ~CUpdateJob() override;

    void SetOwner(CRssColumn* column) { m_owner = column; }
    CRssColumn* GetOwner() const { return m_owner; }
    // The column's address this run fetches (a permanent redirect moves it along). Worker only.
    const std::string& GetAddress() const { return m_address; }
    void SetAddress(const std::string& address) { m_address = address; }
    // A permanent move of a column with a login to an origin the login does not go to: the
    // column keeps its address and the update says where the feed went. Worker only.
    bool KeepsAddressFor(const CUrlParts& target) const;
    void SetKeptMove(const std::string& url) { m_keptMove = url; }

    // The conditional download (no merge).
    void Fetch() override;
    void FetchIcon() override;

    // The transport every request of the update jobs uses (tests put a fake one in); the
    // platform's when unset.
    static void SetTransportFactory(TransportFactory factory);
    static std::unique_ptr<HTTP::CHttpTransport> CreateTransport();
    // The owner a column's update requests are counted under: a column with a call still held
    // by a server makes no new request until it ends, wherever its address leads.
    static std::string RequestOwner(std::int32_t columnId);

private:
    bool TakeLocalFile() override;
    // The body of a 200 reply into the cache file; throws for what cannot be stored.
    void StoreReply(HTTP::CMemoryRequest& request, std::string& body);
    // Merge (or not) under the lock, then complete, unless cancelled.
    void Complete(std::int32_t result, bool merge) override;

    // The user edited the address during the run: what was fetched belongs to the old one.
    bool AddressChanged() const;

    CRssColumn* m_owner = nullptr;
    std::string m_address;
    std::string m_keptMove;
};

// A failure of the update road that is not the HTTP client's: ends the update with its result.
class CUpdateFailure {
public:
    explicit CUpdateFailure(std::int32_t result) : m_result(result) {}
    std::int32_t GetResult() const { return m_result; }

private:
    std::int32_t m_result;
};
