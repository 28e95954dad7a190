// The engine's doubly linked list (first node, last node, size); nodes are allocated one by one.
#pragma once

#include "engine/core/irrAllocator.h"
#include "engine/core/irrTypes.h"

namespace irr
{
namespace core
{

// Stores copies of elements in separately allocated nodes, so inserting or erasing relinks only
// the neighbours and leaves the other elements at their addresses. Each change keeps the three
// members in step: first and last are null exactly when the size is 0, and the chain ends in null
// on both sides. Iterators are bare node pointers without a reference to their list, so null
// serves as the end position, and an iterator is unusable once its node has been erased or
// cleared.
template <class T>
class list
{
private:
    struct SKListNode
    {
        explicit SKListNode(const T& element) : Element(element) {}

        // Both links start as null, and the insert methods rely on this: push_front leaves Prev
        // untouched and push_back leaves Next untouched.
        SKListNode* Next = nullptr;
        SKListNode* Prev = nullptr;
        T Element;
    };

public:
    class ConstIterator;

    //! Walks the nodes; the end iterator holds no node.
    class Iterator
    {
    public:
        Iterator() = default;

        Iterator& operator++()
        {
            m_current = m_current->Next;
            return *this;
        }
        Iterator& operator--()
        {
            // Needs a current node, so end() cannot be stepped back. A backward walk starts at
            // getLast() and is finished when it equals end(), because the first node's Prev is
            // null.
            m_current = m_current->Prev;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator old = *this;
            m_current = m_current->Next;
            return old;
        }
        Iterator operator--(int)
        {
            Iterator old = *this;
            m_current = m_current->Prev;
            return old;
        }

        bool operator==(const Iterator& other) const { return m_current == other.m_current; }
        bool operator!=(const Iterator& other) const { return m_current != other.m_current; }
        // Lets a mutable iterator be tested directly against a const list's end(); the friend
        // declaration in ConstIterator opens its node pointer for this.
        bool operator==(const ConstIterator& other) const { return m_current == other.m_current; }
        bool operator!=(const ConstIterator& other) const { return m_current != other.m_current; }

        T& operator*() { return m_current->Element; }
        T* operator->() { return &m_current->Element; }

    private:
        explicit Iterator(SKListNode* node) : m_current(node) {}
        friend class list<T>;
        friend class ConstIterator;

        SKListNode* m_current = nullptr;
    };

    class ConstIterator
    {
    public:
        ConstIterator() = default;
        // Implicit on purpose of use in const contexts; there is no conversion back, so constness
        // cannot be dropped this way.
        ConstIterator(const Iterator& it) : m_current(it.m_current) {}

        ConstIterator& operator++()
        {
            m_current = m_current->Next;
            return *this;
        }
        ConstIterator& operator--()
        {
            m_current = m_current->Prev;
            return *this;
        }
        ConstIterator operator++(int)
        {
            ConstIterator old = *this;
            m_current = m_current->Next;
            return old;
        }

        bool operator==(const ConstIterator& other) const { return m_current == other.m_current; }
        bool operator!=(const ConstIterator& other) const { return m_current != other.m_current; }

        const T& operator*() const { return m_current->Element; }
        const T* operator->() const { return &m_current->Element; }

    private:
        explicit ConstIterator(const SKListNode* node) : m_current(node) {}
        friend class list<T>;
        friend class Iterator;

        const SKListNode* m_current = nullptr;
    };

    list() = default;

    // The member initialisers have already made this list empty, so the clear() inside the
    // assignment finds nothing to delete.
    list(const list& other) { *this = other; }

    ~list() { clear(); }

    list& operator=(const list& other)
    {
        // Without this test clear() would delete the very nodes that are about to be copied.
        if (&other == this)
            return *this;
        clear();
        for (const SKListNode* node = other.m_first; node; node = node->Next)
            push_back(node->Element);
        return *this;
    }

    u32 size() const { return m_size; }
    bool empty() const { return m_first == nullptr; }

    //! Releases every node; the elements are destroyed with them.
    void clear()
    {
        while (m_first)
        {
            // The link must be read before the delete, as the node's memory is gone afterwards.
            SKListNode* next = m_first->Next;
            delete m_first;
            m_first = next;
        }
        // The loop has already left m_first null, but m_last still points at a deleted node, which
        // the next push_back would write through.
        m_last = nullptr;
        m_size = 0;
    }

    //! Appends a copy of element behind the last node.
    void push_back(const T& element)
    {
        // The copy is complete before any link changes, so element may refer to an element of this
        // same list.
        SKListNode* node = new (EMH_DEFAULT) SKListNode(element);
        ++m_size;
        if (!m_first)
            m_first = node;
        // In an empty list m_last is null, so the node gets a null Prev. With A as last node, Prev
        // becomes A and A's Next becomes the node.
        node->Prev = m_last;
        if (m_last)
            m_last->Next = node;
        m_last = node;
    }

    //! Inserts a copy of element before the first node.
    void push_front(const T& element)
    {
        SKListNode* node = new (EMH_DEFAULT) SKListNode(element);
        ++m_size;
        if (!m_first)
        {
            m_first = m_last = node;
            return;
        }
        node->Next = m_first;
        m_first->Prev = node;
        m_first = node;
    }

    Iterator begin() { return Iterator(m_first); }
    ConstIterator begin() const { return ConstIterator(m_first); }
    Iterator end() { return Iterator(nullptr); }
    ConstIterator end() const { return ConstIterator(nullptr); }
    //! Iterator at the last node (end() when empty).
    Iterator getLast() { return Iterator(m_last); }
    ConstIterator getLast() const { return ConstIterator(m_last); }

    //! Inserts a copy of element behind the node of it (it must not be end()).
    void insert_after(const Iterator& it, const T& element)
    {
        SKListNode* node = new (EMH_DEFAULT) SKListNode(element);
        SKListNode* at = it.m_current;
        // The new node takes over at's old Next before that link is overwritten. Inserting B after
        // A in A, C sets B's links to C and A, then C's Prev and A's Next to B.
        node->Next = at->Next;
        node->Prev = at;
        if (at->Next)
            at->Next->Prev = node;
        at->Next = node;
        if (m_last == at)
            m_last = node;
        ++m_size;
    }

    //! Inserts a copy of element in front of the node of it (it must not be end()).
    void insert_before(const Iterator& it, const T& element)
    {
        SKListNode* node = new (EMH_DEFAULT) SKListNode(element);
        SKListNode* at = it.m_current;
        node->Prev = at->Prev;
        node->Next = at;
        if (at->Prev)
            at->Prev->Next = node;
        at->Prev = node;
        // A node without a predecessor was the first one, so the new node takes its place as the
        // head.
        if (m_first == at)
            m_first = node;
        ++m_size;
    }

    //! Unlinks and releases the node of it; returns the iterator of the node behind it.
    Iterator erase(Iterator it)
    {
        SKListNode* node = it.m_current;
        // Saved before the delete so a loop can continue with it = erase(it) and no extra
        // increment. Erasing 2 from 1, 2, 3 returns the iterator at 3; erasing 3 returns end().
        Iterator next(node->Next);
        // The end nodes have no neighbour on one side, so the list's own pointer moves instead.
        // For a sole node both pointers become null.
        if (node == m_first)
            m_first = node->Next;
        else
            node->Prev->Next = node->Next;
        if (node == m_last)
            m_last = node->Prev;
        else
            node->Next->Prev = node->Prev;
        delete node;
        --m_size;
        return next;
    }

private:
    SKListNode* m_first = nullptr;
    SKListNode* m_last = nullptr;
    u32 m_size = 0;
};

} // namespace core
} // namespace irr
