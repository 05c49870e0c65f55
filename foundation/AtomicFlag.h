#pragma once
// A yes/no mark read and written from more than one thread without a lock (an item's read,
// new, persistent, flagged and deleted marks: the views set them while update workers count
// and merge them). Copies take the value as it is at that moment.
#include <atomic>

class CAtomicFlag {
public:
    CAtomicFlag(bool value = false) : m_value(value) {}
    CAtomicFlag(const CAtomicFlag& other) : m_value(other.m_value.load()) {}
    CAtomicFlag& operator=(const CAtomicFlag& other) {
        m_value.store(other.m_value.load());
        return *this;
    }
    CAtomicFlag& operator=(bool value) {
        m_value.store(value);
        return *this;
    }
    operator bool() const { return m_value.load(); }
    bool Load() const { return m_value.load(); }

private:
    std::atomic<bool> m_value;
};
