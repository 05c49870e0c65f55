/*
 * A hash table from addresses to numbers, using linear probing in one array. Insert grows the
 * array before it passes half full, so SlotOf's probe always reaches the key or an empty slot.
 */
#include "mainwindow/PointerIndex.h"

namespace {

std::size_t HashOf(const void* key) {
    // Heap addresses share their low bits: the multiplication spreads them over the word.
    auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    bits *= 0x9E3779B97F4A7C15ull;
    // Keeps the high half of the product; SlotOf masks the low bits of that half.
    return static_cast<std::size_t>(bits >> 32);
}

} // namespace

void CPointerIndex::Clear(std::size_t count) {
    for (Slot& slot : m_slots)
        slot = Slot();
    m_size = 0;
    // The cleared array is kept as it is when it already holds `count` at half load.
    if (count * 2 > m_slots.size())
        Grow(count);
}

void CPointerIndex::Grow(std::size_t count) {
    std::size_t length = 16;
    while (length < count * 2)
        length *= 2;
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(length, Slot());
    m_size = 0;
    for (const Slot& slot : old)
        if (slot.key)
            Insert(slot.key, slot.value);
}

std::size_t CPointerIndex::SlotOf(const void* key) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = HashOf(key) & mask;
    while (m_slots[at].key && m_slots[at].key != key)
        at = (at + 1) & mask;
    return at;
}

void CPointerIndex::Insert(const void* key, int value) {
    if (!key)
        return;
    // With 16 slots and 8 keys, the ninth insert sees 18 > 16 and grows the array to 32. The first
    // insert into an empty index grows it to 16.
    if ((m_size + 1) * 2 > m_slots.size())
        Grow(m_size + 1 > m_slots.size() ? m_size + 1 : m_slots.size());
    Slot& slot = m_slots[SlotOf(key)];
    if (slot.key)
        return;
    slot.key = key;
    slot.value = value;
    ++m_size;
}

int CPointerIndex::Find(const void* key) const {
    if (!key || m_slots.empty())
        return -1;
    // A missing key lands on an empty slot, whose value is -1.
    return m_slots[SlotOf(key)].value;
}
