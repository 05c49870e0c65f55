#pragma once
// The callbacks a feed-list importer (OPML, directories) calls while it walks its document:
// list 0 a feed was found (address, title, description), list 2 an outline group opened (title),
// list 3 the group closed. List 1 is kept free for other users. The lists belong to one import.
#include <functional>
#include <string>
#include <vector>

class CTreeVisitor {
public:
    using FeedCallback = std::function<void(const std::string& url, const std::string& title,
                                            const std::string& description)>;
    using GroupOpenedCallback = std::function<void(const std::string& title)>;
    using GroupClosedCallback = std::function<void()>;

    void AddFeedFound(FeedCallback callback) { m_feedFound.push_back(std::move(callback)); }
    void AddGroupOpened(GroupOpenedCallback callback) {
        m_groupOpened.push_back(std::move(callback));
    }
    void AddGroupClosed(GroupClosedCallback callback) {
        m_groupClosed.push_back(std::move(callback));
    }

    void FeedFound(const std::string& url, const std::string& title,
                   const std::string& description = std::string()) const {
        for (const auto& call : m_feedFound)
            call(url, title, description);
    }
    void GroupOpened(const std::string& title) const {
        for (const auto& call : m_groupOpened)
            call(title);
    }
    void GroupClosed() const {
        for (const auto& call : m_groupClosed)
            call();
    }

    // Empties the lists and keeps their storage.
    void Clear() {
        m_feedFound.clear();
        m_other.clear();
        m_groupOpened.clear();
        m_groupClosed.clear();
    }

private:
    std::vector<FeedCallback> m_feedFound;
    std::vector<std::function<void()>> m_other;
    std::vector<GroupOpenedCallback> m_groupOpened;
    std::vector<GroupClosedCallback> m_groupClosed;
};

// Something that walks a feed list and reports what it finds to the visitor.
class CFeedListImporter {
public:
    virtual ~CFeedListImporter() = default;
    virtual void Import(const CTreeVisitor& visitor) = 0;
};
