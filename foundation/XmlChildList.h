#pragma once
// The children of an element in document order, linked through the nodes themselves so that
// adding one allocates nothing. Iterating yields Node pointers, borrowed from the tree.
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace XML {

class Node;

class ChildList {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Node*;
        using difference_type = std::ptrdiff_t;
        using pointer = Node* const*;
        using reference = Node*;

        explicit Iterator(Node* node = nullptr) : m_node(node) {}
        Node* operator*() const { return m_node; }
        inline Iterator& operator++();
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& o) const { return m_node == o.m_node; }
        bool operator!=(const Iterator& o) const { return m_node != o.m_node; }

    private:
        Node* m_node;
    };

    ChildList() = default;
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;

    Iterator begin() const { return Iterator(m_first); }
    Iterator end() const { return Iterator(); }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    Node* front() const { return m_first; }
    Node* back() const { return m_last; }
    // Walks from the front: meant for short lists.
    inline Node* operator[](std::size_t index) const;

private:
    friend class Element;
    friend class Parser;
    friend class Node;

    inline void PushBack(Node* node);
    // Hands the whole chain to the caller and leaves the list empty.
    Node* Detach() {
        Node* first = m_first;
        m_first = m_last = nullptr;
        m_size = 0;
        return first;
    }

    Node* m_first = nullptr;
    Node* m_last = nullptr;
    std::uint32_t m_size = 0;
};

} // namespace XML
