#pragma once
// Addresses to small numbers by hash, for the views that match thousands of items to rows on
// every refresh: one open-addressed array whose capacity is kept when it is cleared, so a
// refresh neither allocates a node per entry nor frees a large block for the next one to
// take. The first number stored for an address stays. Portable.
#include <cstddef>
#include <cstdint>
#include <vector>

class CPointerIndex {
public:
    // Empties the index, keeping room for at least `count` addresses.
    void Clear(std::size_t count = 0);
    // Stores `value` for `key` unless the key has one already; a null key is ignored.
    void Insert(const void* key, int value);
    // The number stored for `key`, or -1.
    int Find(const void* key) const;
    bool Contains(const void* key) const { return Find(key) >= 0; }
    std::size_t Size() const { return m_size; }

private:
    struct Slot {
        const void* key = nullptr;
        int value = -1;
    };
    std::size_t SlotOf(const void* key) const;
    void Grow(std::size_t count);

    std::vector<Slot> m_slots; // a power of two long, at most half full
    std::size_t m_size = 0;
};
