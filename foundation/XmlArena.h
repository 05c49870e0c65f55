#pragma once
// The memory a parsed document's nodes live in: large pages handed out front to back and
// released together with the document. A feed of a hundred thousand elements then costs a
// few dozen allocations instead of one per node, and tearing the tree down neither frees nor
// visits the nodes one by one: only those that came to own memory of their own (a long name,
// attributes, a value read or set, a node made by hand and added) are kept in a list and
// released when the arena goes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace XML {

class Node;

class Arena {
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    ~Arena();

    // Uninitialised memory for one object, aligned for any type; lives as long as the arena.
    // Throws std::bad_alloc like operator new.
    void* Allocate(std::size_t bytes) {
        bytes = (bytes + kAlign - 1) & ~(kAlign - 1);
        const std::size_t pad = (kAlign - reinterpret_cast<std::uintptr_t>(m_next)) & (kAlign - 1);
        if (pad + bytes <= static_cast<std::size_t>(m_end - m_next)) {
            char* at = m_next + pad;
            m_next = at + bytes;
            return at;
        }
        return AllocateSlow(bytes);
    }

    // Releases the node with the arena: one of the arena's own nodes that now owns memory
    // elsewhere, or a node made by hand that was added to one of them.
    void Keep(Node* node) { m_kept.push_back(node); }

    // A copy of the text, without a terminating zero, that lives as long as the arena.
    const char* CopyText(const char* text, std::size_t size);

    // The name as a string that lives as long as the arena.
    const std::string& KeepName(std::string name);

private:
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    // Pages grow from the first to the largest, so a small document takes little memory and a
    // large one few pages: freeing each page of 64 KB or more makes the C library sweep its
    // free lists, and a 40 MB feed in small pages paid that sweep hundreds of times.
    static constexpr std::size_t kFirstPage = 16 * 1024;
    static constexpr std::size_t kLargestPage = 4 * 1024 * 1024;

    void* AllocateSlow(std::size_t bytes);
    void* NewPage(std::size_t bytes);

    std::vector<Node*> m_kept;
    // The names whose text outgrew their string (the others need no destructor).
    std::vector<std::string*> m_longNames;
    // Pages come from the memory for short-lived blocks: a document lives while it is read.
    struct PageDeleter {
        void operator()(void* page) const noexcept;
    };
    std::vector<std::unique_ptr<void, PageDeleter>> m_pages;
    char* m_next = nullptr;
    char* m_end = nullptr;
    std::size_t m_pageSize = kFirstPage;
};

} // namespace XML
