// The engine's growable array: geometric growth rounded to a granularity, a sorted flag, heap sort and binary search.
#pragma once

#include "engine/core/irrAllocator.h"
#include "engine/core/irrTypes.h"

namespace irr
{
namespace core
{

//! Heap sort over count elements with operator< (one-based heap: the children of position i are 2i and 2i + 1).
template <typename T>
void heapsort(T* elements, s32 count)
{
    if (count < 2)
        return;
    // Positions run from 1 to count; position i is elements[i - 1].
    auto at = [elements](s32 position) -> T& { return elements[position - 1]; };
    auto sink = [&at](s32 element, s32 max) {
        while (element * 2 <= max)
        {
            s32 child = element * 2;
            if (child < max && at(child) < at(child + 1))
                ++child;
            if (!(at(element) < at(child)))
                return;
            T tmp = at(child);
            at(child) = at(element);
            at(element) = tmp;
            element = child;
        }
    };
    for (s32 i = count / 2; i >= 1; --i)
        sink(i, count);
    for (s32 last = count; last > 1; --last)
    {
        T tmp = at(1);
        at(1) = at(last);
        at(last) = tmp;
        sink(1, last - 1);
    }
}

template <typename T>
class array
{
public:
    array() = default;

    //! An empty array with a block for start elements.
    explicit array(u32 start) { reallocate(start); }

    array(const array& other) { *this = other; }

    ~array() { release(); }

    array& operator=(const array& other)
    {
        if (this == &other)
            return *this;
        release();
        m_granularity = other.m_granularity;
        m_freeWhenDestroyed = true;
        m_data = Alloc::allocate(other.m_used);
        m_allocated = other.m_used;
        m_used = other.m_used;
        for (u32 i = 0; i < m_used; ++i)
            Alloc::construct(&m_data[i], other.m_data[i]);
        m_isSorted = other.m_isSorted;
        return *this;
    }

    bool operator==(const array& other) const
    {
        if (m_used != other.m_used)
            return false;
        for (u32 i = 0; i < m_used; ++i)
            if (!(m_data[i] == other.m_data[i]))
                return false;
        return true;
    }
    bool operator!=(const array& other) const { return !(*this == other); }

    //! Appends a copy of element, which may be an element of this array.
    void push_back(const T& element) { insert(element, m_used); }

    void push_front(const T& element) { insert(element, 0); }

    //! Inserts a copy of element before index (index == size() appends); clears the sorted flag.
    void insert(const T& element, u32 index)
    {
        if (index > m_used)
            index = m_used;
        if (m_used + 1 > m_allocated || index < m_used)
        {
            // The element may live in the block that is about to be replaced, or among those about to move.
            const T copy(element);
            if (m_used + 1 > m_allocated)
                reallocate(m_used * 2 + 1);
            placeAt(copy, index);
        }
        else
        {
            placeAt(element, index);
        }
        m_isSorted = false;
    }

    //! Changes the capacity to count rounded up to the granularity; elements beyond it are destroyed.
    void reallocate(u32 count)
    {
        count = roundUp(count);
        if (count == m_allocated)
            return;
        T* old = m_data;
        const u32 oldUsed = m_used;
        m_data = Alloc::allocate(count);
        const u32 kept = oldUsed < count ? oldUsed : count;
        for (u32 i = 0; i < kept; ++i)
            Alloc::construct(&m_data[i], old[i]);
        if (m_freeWhenDestroyed)
        {
            for (u32 i = 0; i < oldUsed; ++i)
                Alloc::destruct(&old[i]);
            Alloc::deallocate(old);
        }
        // A block handed in with set_pointer(..., false) still belongs to its owner; the new one is ours.
        m_freeWhenDestroyed = true;
        m_allocated = count;
        if (m_used > count)
            m_used = count;
    }

    //! Grows the capacity ahead of time; never shrinks.
    void reserve(u32 count)
    {
        if (count > m_allocated)
            reallocate(count);
    }

    //! Sets the number of elements: new ones are default-constructed, dropped ones destroyed.
    void set_used(u32 count)
    {
        if (count > m_allocated)
            reallocate(count);
        for (u32 i = m_used; i < count; ++i)
            Alloc::constructDefault(&m_data[i]);
        for (u32 i = count; i < m_used; ++i)
            Alloc::destruct(&m_data[i]);
        if (count > m_used)
            m_isSorted = false;
        m_used = count;
    }

    //! Destroys the elements and releases the block (when owned).
    void clear()
    {
        release();
        m_data = nullptr;
        m_allocated = 0;
        m_used = 0;
        m_isSorted = true;
        m_freeWhenDestroyed = true;
    }

    //! Removes the element at index; later ones move down. The order of the rest is kept, and so is the sorted flag.
    void erase(u32 index) { erase(index, 1); }

    void erase(u32 index, u32 count)
    {
        if (index >= m_used || count == 0)
            return;
        if (count > m_used - index)
            count = m_used - index;
        for (u32 i = index; i + count < m_used; ++i)
            m_data[i] = m_data[i + count];
        for (u32 i = m_used - count; i < m_used; ++i)
            Alloc::destruct(&m_data[i]);
        m_used -= count;
    }

    //! Takes over a block of count elements. When freeWhenDestroyed is true the block must come from the engine's
    //! allocator and this array will release it; otherwise the caller keeps ownership.
    void set_pointer(T* data, u32 count, bool isSorted = false, bool freeWhenDestroyed = true)
    {
        release();
        m_data = data;
        m_allocated = count;
        m_used = count;
        m_isSorted = isSorted;
        m_freeWhenDestroyed = freeWhenDestroyed;
    }

    void set_free_when_destroyed(bool free) { m_freeWhenDestroyed = free; }
    bool get_free_when_destroyed() const { return m_freeWhenDestroyed; }

    void set_sorted(bool sorted) { m_isSorted = sorted; }
    bool is_sorted() const { return m_isSorted; }

    //! Capacities are rounded up to multiples of granularity; 0 and 1 mean no rounding.
    void setAllocGranularity(u32 granularity) { m_granularity = granularity; }
    u32 getAllocGranularity() const { return m_granularity; }

    u32 size() const { return m_used; }
    u32 allocated_size() const { return m_allocated; }
    bool empty() const { return m_used == 0; }

    //! No bounds test: callers keep index below size().
    T& operator[](u32 index) { return m_data[index]; }
    const T& operator[](u32 index) const { return m_data[index]; }

    T& getLast() { return m_data[m_used - 1]; }
    const T& getLast() const { return m_data[m_used - 1]; }

    T* pointer() { return m_data; }
    const T* const_pointer() const { return m_data; }

    //! Heap sort by operator<; sets the sorted flag.
    void sort()
    {
        heapsort(m_data, static_cast<s32>(m_used));
        m_isSorted = true;
    }

    //! Index of an element equal to element (neither orders before the other), or -1. Sorts first when the array is
    //! not flagged sorted.
    s32 binary_search(const T& element)
    {
        if (!m_isSorted)
            sort();
        return binary_search(element, 0, static_cast<s32>(m_used) - 1);
    }

    //! Binary search between left and right inclusive; the array must be sorted there.
    s32 binary_search(const T& element, s32 left, s32 right) const
    {
        if (m_used == 0)
            return -1;
        if (left < 0)
            left = 0;
        if (right >= static_cast<s32>(m_used))
            right = static_cast<s32>(m_used) - 1;
        while (left <= right)
        {
            const s32 middle = left + (right - left) / 2;
            if (element < m_data[middle])
                right = middle - 1;
            else if (m_data[middle] < element)
                left = middle + 1;
            else
                return middle;
        }
        return -1;
    }

    //! First index whose element == element, or -1.
    s32 linear_search(const T& element) const
    {
        for (u32 i = 0; i < m_used; ++i)
            if (m_data[i] == element)
                return static_cast<s32>(i);
        return -1;
    }

    //! Last index whose element == element, or -1.
    s32 linear_reverse_search(const T& element) const
    {
        for (u32 i = m_used; i > 0; --i)
            if (m_data[i - 1] == element)
                return static_cast<s32>(i - 1);
        return -1;
    }

private:
    using Alloc = irrAllocator<T>;

    u32 roundUp(u32 count) const
    {
        if (m_granularity > 1 && count % m_granularity != 0)
            count = (count / m_granularity + 1) * m_granularity;
        return count;
    }

    // Requires room for one more element.
    void placeAt(const T& element, u32 index)
    {
        if (index == m_used)
        {
            Alloc::construct(&m_data[m_used], element);
        }
        else
        {
            Alloc::construct(&m_data[m_used], m_data[m_used - 1]);
            for (u32 i = m_used - 1; i > index; --i)
                m_data[i] = m_data[i - 1];
            m_data[index] = element;
        }
        ++m_used;
    }

    void release()
    {
        if (!m_freeWhenDestroyed)
            return;
        for (u32 i = 0; i < m_used; ++i)
            Alloc::destruct(&m_data[i]);
        Alloc::deallocate(m_data);
    }

    T* m_data = nullptr;
    u32 m_allocated = 0;
    u32 m_used = 0;
    bool m_freeWhenDestroyed = true;
    bool m_isSorted = true;
    u32 m_granularity = 1;
};

} // namespace core
} // namespace irr
