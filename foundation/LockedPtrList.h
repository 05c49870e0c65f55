#pragma once
// A locked, ordered list of owned objects. Adding, removing and walking the list all hold
// the lock, so a worker may walk it while the owner's thread changes it.
#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

template <class T> class CLockedPtrList {
public:
    CLockedPtrList() = default;
    ~CLockedPtrList() { DeleteAll(); }
    CLockedPtrList(const CLockedPtrList&) = delete;
    CLockedPtrList& operator=(const CLockedPtrList&) = delete;

    void Add(std::unique_ptr<T> item) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_items.push_back(std::move(item));
    }
    // Deletes the first held object for which pred is true; false when none matched.
    template <class Pred> bool DeleteFirst(Pred pred) {
        std::unique_ptr<T> doomed;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            auto it = std::find_if(m_items.begin(), m_items.end(),
                                   [&](const std::unique_ptr<T>& p) { return pred(*p); });
            if (it == m_items.end())
                return false;
            doomed = std::move(*it);
            m_items.erase(it);
        }
        return true;
    }
    void DeleteAll() {
        std::lock_guard<std::mutex> lock(m_lock);
        m_items.clear();
    }
    // Calls fn on every object in order while holding the lock; fn must not change this list.
    template <class Fn> void ForEach(Fn fn) {
        std::lock_guard<std::mutex> lock(m_lock);
        for (auto& item : m_items)
            fn(*item);
    }
    std::size_t Size() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_items.size();
    }

private:
    mutable std::mutex m_lock;
    std::vector<std::unique_ptr<T>> m_items;
};
