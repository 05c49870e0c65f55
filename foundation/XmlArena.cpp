#include "foundation/XmlArena.h"

#include "foundation/TransientMemory.h"
#include "foundation/XmlNode.h"

#include <cstring>
#include <new>

namespace XML {

namespace {

// A page of whole max_align_t units, as operator new[] of them would give.
std::size_t PageBytes(std::size_t bytes) {
    return (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t) *
           sizeof(std::max_align_t);
}

} // namespace

Arena::~Arena() {
    // The kept nodes lie all over the pages: each is asked for a few turns ahead.
    constexpr std::size_t ahead = 8;
    for (std::size_t i = 0; i < m_kept.size(); ++i) {
#if defined(__GNUC__)
        if (i + ahead < m_kept.size())
            __builtin_prefetch(m_kept[i + ahead]);
#endif
        Node::ReleaseKept(m_kept[i]);
    }
    for (std::string* name : m_longNames) {
        name->~basic_string();
    }
}

const std::string& Arena::KeepName(std::string name) {
    static const std::size_t local = std::string().capacity();
    void* at = Allocate(sizeof(std::string));
    if (name.capacity() <= local) {
        return *new (at) std::string(std::move(name));
    }
    // Listed before it is made, so that a failure to list it cannot lose its text.
    m_longNames.push_back(nullptr);
    std::string* kept = new (at) std::string(std::move(name));
    m_longNames.back() = kept;
    return *kept;
}

const char* Arena::CopyText(const char* text, std::size_t size) {
    char* copy;
    if (size <= static_cast<std::size_t>(m_end - m_next)) {
        // Texts need no alignment: they are packed, and the next object realigns.
        copy = m_next;
        m_next += size;
    } else {
        copy = static_cast<char*>(AllocateSlow(size));
    }
    std::memcpy(copy, text, size);
    return copy;
}

void Arena::PageDeleter::operator()(void* page) const noexcept {
    FreeTransient(page);
}

void* Arena::AllocateSlow(std::size_t bytes) {
    // An object larger than a quarter of a page gets a page of its own, and the current page
    // stays open for the small ones that follow.
    if (bytes > m_pageSize / 4) {
        return NewPage(bytes);
    }
    const std::size_t pageSize = m_pageSize;
    char* page = static_cast<char*>(NewPage(pageSize));
    if (m_pageSize < kLargestPage) {
        m_pageSize *= 2;
    }
    m_next = page + bytes;
    m_end = page + pageSize;
    return page;
}

void* Arena::NewPage(std::size_t bytes) {
    // Listed before it is made, so that a failure to list it cannot lose the page.
    m_pages.emplace_back();
    try {
        m_pages.back().reset(AllocateTransient(PageBytes(bytes)));
    } catch (...) {
        m_pages.pop_back();
        throw;
    }
    return m_pages.back().get();
}

} // namespace XML
