// The engine's text type for char and wchar_t: short texts live in a 16-element inline buffer, longer ones in a heap
// block of exactly the capacity asked for.
#pragma once

#include <type_traits>

#include "engine/core/irrAllocator.h"
#include "engine/core/irrTypes.h"

namespace irr
{
namespace core
{

template <typename T>
class string
{
public:
    //! Capacities up to this many elements stay in the inline buffer (its last element is never used).
    static constexpr u32 INLINE_CAPACITY = 15;

    string() { m_inline[0] = 0; }

    string(const string& other) : string() { *this = other; }

    string(string&& other) noexcept : string() { takeOver(other); }

    template <class B>
    string(const string<B>& other) : string()
    {
        *this = other;
    }

    //! Copies a zero-terminated text of either element type; null gives the empty text.
    template <class B>
    string(const B* text) : string()
    {
        *this = text;
    }

    //! The first length elements of text (which needs no terminator).
    template <class B>
    string(const B* text, u32 length) : string()
    {
        if (!text)
            return;
        adopt(takeBlock(length + 1), length + 1);
        for (u32 i = 0; i < length; ++i)
            m_array[i] = convert(text[i]);
        m_array[length] = 0;
        m_used = length + 1;
    }

    //! The decimal digits of number ("0" for zero).
    explicit string(u32 number) : string() { setNumber(number, false); }

    //! The decimal digits of number, with a leading '-' when it is negative.
    explicit string(s32 number) : string()
    {
        if (number < 0)
            setNumber(0u - static_cast<u32>(number), true);
        else
            setNumber(static_cast<u32>(number), false);
    }

    ~string() { releaseBlock(m_array); }

    string& operator=(const string& other)
    {
        if (this != &other)
            assignString(other);
        return *this;
    }

    string& operator=(string&& other) noexcept
    {
        if (this != &other)
        {
            releaseBlock(m_array);
            m_array = m_inline;
            m_inline[0] = 0;
            m_allocated = m_used = 1;
            takeOver(other);
        }
        return *this;
    }

    template <class B>
    string& operator=(const string<B>& other)
    {
        assignString(other);
        return *this;
    }

    //! Copies a zero-terminated text up to and including its terminator. The text may lie inside this string.
    template <class B>
    string& operator=(const B* text)
    {
        if (!text)
        {
            m_used = 1;
            m_array[0] = 0;
            return *this;
        }
        if (static_cast<const void*>(text) == static_cast<const void*>(m_array))
            return *this;
        u32 count = 0;
        while (text[count] != 0)
            ++count;
        ++count;
        T* old = m_array;
        T* block = takeBlock(count);
        // Forward copy: a tail of our own inline text moves towards the start, never over unread elements.
        for (u32 i = 0; i < count; ++i)
            block[i] = convert(text[i]);
        m_array = block;
        m_allocated = m_used = count;
        if (old != block)
            releaseBlock(old);
        return *this;
    }

    const T* c_str() const { return m_array; }

    //! Text length, terminator excluded.
    u32 size() const { return m_used - 1; }
    bool empty() const { return m_used <= 1; }

    //! Capacity in elements, terminator included.
    u32 allocated_size() const { return m_allocated; }

    //! No bounds test: callers keep index within the text.
    T& operator[](u32 index) { return m_array[index]; }
    const T& operator[](u32 index) const { return m_array[index]; }

    //! True when both texts have equal elements and end at the same place; false for null.
    bool operator==(const T* text) const
    {
        if (!text)
            return false;
        u32 i = 0;
        for (; m_array[i] != 0 && text[i] != 0; ++i)
            if (m_array[i] != text[i])
                return false;
        return m_array[i] == 0 && text[i] == 0;
    }
    bool operator!=(const T* text) const { return !(*this == text); }

    bool operator==(const string& other) const
    {
        if (m_used != other.m_used)
            return false;
        for (u32 i = 0; i < m_used; ++i)
            if (m_array[i] != other.m_array[i])
                return false;
        return true;
    }
    bool operator!=(const string& other) const { return !(*this == other); }

    //! Element by element as unsigned values; a text that is a prefix of a longer one orders first.
    bool operator<(const string& other) const
    {
        for (u32 i = 0; m_array[i] != 0 || other.m_array[i] != 0; ++i)
        {
            if (m_array[i] != other.m_array[i])
                return ordinal(m_array[i]) < ordinal(other.m_array[i]);
        }
        return false;
    }

    //! Adds 32 to every element from 'A' to 'Z'; nothing else changes.
    string& make_lower()
    {
        for (u32 i = 0; i + 1 < m_used; ++i)
            m_array[i] = toLower(m_array[i]);
        return *this;
    }

    //! Subtracts 32 from every element from 'a' to 'z'.
    string& make_upper()
    {
        for (u32 i = 0; i + 1 < m_used; ++i)
            if (m_array[i] >= T('a') && m_array[i] <= T('z'))
                m_array[i] = static_cast<T>(m_array[i] - 32);
        return *this;
    }

    //! Equality with the letters A to Z compared as lower case.
    bool equals_ignore_case(const string& other) const
    {
        if (m_used != other.m_used)
            return false;
        for (u32 i = 0; i < m_used; ++i)
            if (toLower(m_array[i]) != toLower(other.m_array[i]))
                return false;
        return true;
    }

    //! Ordering with the letters A to Z compared as lower case.
    bool lower_ignore_case(const string& other) const
    {
        for (u32 i = 0; m_array[i] != 0 || other.m_array[i] != 0; ++i)
        {
            const T a = toLower(m_array[i]);
            const T b = toLower(other.m_array[i]);
            if (a != b)
                return ordinal(a) < ordinal(b);
        }
        return false;
    }

    //! Whether the first count elements are equal (a shorter text must end at the same place).
    bool equalsn(const T* text, u32 count) const
    {
        if (!text)
            return false;
        u32 i = 0;
        for (; i < count && m_array[i] != 0 && text[i] != 0; ++i)
            if (m_array[i] != text[i])
                return false;
        return i == count || m_array[i] == text[i];
    }
    bool equalsn(const string& other, u32 count) const { return equalsn(other.c_str(), count); }

    //! Appends other. Grows to exactly the size needed, not geometrically.
    string& append(const string& other)
    {
        if (&other == this)
        {
            const string copy(other);
            return appendElements(copy.m_array, copy.m_used - 1);
        }
        return appendElements(other.m_array, other.m_used - 1);
    }

    //! Appends a zero-terminated text (null appends nothing); it may lie inside this string.
    string& append(const T* text)
    {
        if (!text)
            return *this;
        u32 length = 0;
        while (text[length] != 0)
            ++length;
        return append(text, length);
    }

    //! Appends the first length elements of text.
    string& append(const T* text, u32 length)
    {
        if (!text || length == 0)
            return *this;
        if (text >= m_array && text < m_array + m_allocated)
        {
            const string copy(text, length);
            return appendElements(copy.m_array, length);
        }
        return appendElements(text, length);
    }

    string& append(T element) { return appendElements(&element, 1); }

    string& operator+=(const string& other) { return append(other); }
    string& operator+=(const T* text) { return append(text); }
    string& operator+=(T element) { return append(element); }
    //! Appends the decimal digits of number.
    string& operator+=(u32 number) { return append(string(number)); }
    string& operator+=(s32 number) { return append(string(number)); }

    string operator+(const string& other) const
    {
        string result(*this);
        result.append(other);
        return result;
    }
    string operator+(const T* text) const
    {
        string result(*this);
        result.append(text);
        return result;
    }

    //! length elements from begin, clamped to the text; empty for a length of 0 or less or a begin past the text.
    string subString(u32 begin, s32 length) const
    {
        string result;
        if (length <= 0 || begin >= size())
            return result;
        u32 count = static_cast<u32>(length);
        if (count > size() - begin)
            count = size() - begin;
        result.reallocate(count + 1);
        for (u32 i = 0; i < count; ++i)
            result.m_array[i] = m_array[begin + i];
        result.m_array[count] = 0;
        result.m_used = result.m_allocated;
        return result;
    }

    //! Changes the capacity to count elements (at least 1). A shorter capacity cuts the text and keeps it
    //! terminated.
    void reallocate(u32 count)
    {
        if (count == 0)
            count = 1;
        T* old = m_array;
        T* block = takeBlock(count);
        if (block != old)
        {
            const u32 kept = count < m_used ? count : m_used;
            for (u32 i = 0; i < kept; ++i)
                block[i] = old[i];
        }
        m_array = block;
        m_allocated = count;
        if (m_allocated < m_used)
        {
            m_used = m_allocated;
            m_array[m_used - 1] = 0;
        }
        if (old != block)
            releaseBlock(old);
    }

    //! Grows the capacity ahead of time; never shrinks.
    void reserve(u32 count)
    {
        if (count > m_allocated)
            reallocate(count);
    }

    //! Index of the first element equal to c, or -1.
    s32 findFirst(T c) const { return findNext(c, 0); }

    //! Index of the first element equal to c at or after start, or -1.
    s32 findNext(T c, u32 start) const
    {
        for (u32 i = start; i + 1 < m_used; ++i)
            if (m_array[i] == c)
                return static_cast<s32>(i);
        return -1;
    }

    //! Index of the last element equal to c, or -1.
    s32 findLast(T c) const
    {
        for (u32 i = m_used - 1; i > 0; --i)
            if (m_array[i - 1] == c)
                return static_cast<s32>(i - 1);
        return -1;
    }

    //! Index of the first occurrence of a zero-terminated text at or after start, or -1 (also for an empty or
    //! null text).
    s32 find(const T* text, u32 start = 0) const
    {
        if (!text || text[0] == 0)
            return -1;
        u32 length = 0;
        while (text[length] != 0)
            ++length;
        for (u32 i = start; i + length <= size(); ++i)
        {
            u32 j = 0;
            while (j < length && m_array[i + j] == text[j])
                ++j;
            if (j == length)
                return static_cast<s32>(i);
        }
        return -1;
    }

    //! Replaces every element equal to from by to.
    string& replace(T from, T to)
    {
        for (u32 i = 0; i + 1 < m_used; ++i)
            if (m_array[i] == from)
                m_array[i] = to;
        return *this;
    }

    //! Removes the element at index (nothing when index is not within the text).
    string& erase(u32 index)
    {
        if (index >= size())
            return *this;
        for (u32 i = index; i + 1 < m_used; ++i)
            m_array[i] = m_array[i + 1];
        --m_used;
        return *this;
    }

private:
    template <class B>
    friend class string;

    using Alloc = irrAllocator<T>;

    template <class B>
    static T convert(B element)
    {
        if constexpr (sizeof(B) == 1 && sizeof(T) > 1)
            return static_cast<T>(static_cast<signed char>(element)); // widened as a signed byte
        else if constexpr (sizeof(T) == 1 && sizeof(B) > 1)
            return static_cast<T>(static_cast<unsigned char>(static_cast<u32>(element) & 0xFFu)); // the low byte
        else
            return static_cast<T>(element);
    }

    static std::make_unsigned_t<T> ordinal(T element) { return static_cast<std::make_unsigned_t<T>>(element); }

    static T toLower(T element)
    {
        if (element >= T('A') && element <= T('Z'))
            return static_cast<T>(element + 32);
        return element;
    }

    bool isInline(const T* block) const { return block == m_inline; }

    //! A block for count elements by the capacity rule: the inline buffer up to 15, otherwise an exact heap block.
    T* takeBlock(u32 count) { return count <= INLINE_CAPACITY ? m_inline : Alloc::allocate(count); }

    void releaseBlock(T* block)
    {
        if (!isInline(block))
            Alloc::deallocate(block);
    }

    // Makes block (from takeBlock) the element storage with count elements allocated.
    void adopt(T* block, u32 count)
    {
        if (block != m_array)
            releaseBlock(m_array);
        m_array = block;
        m_allocated = count;
    }

    template <class B>
    void assignString(const string<B>& other)
    {
        releaseBlock(m_array);
        m_array = m_inline;
        m_used = m_allocated = other.m_used;
        m_array = takeBlock(m_allocated);
        for (u32 i = 0; i < m_used; ++i)
            m_array[i] = convert(other.m_array[i]);
    }

    void takeOver(string& other)
    {
        if (other.isInline(other.m_array))
        {
            assignString(other);
            return;
        }
        m_array = other.m_array;
        m_allocated = other.m_allocated;
        m_used = other.m_used;
        other.m_array = other.m_inline;
        other.m_inline[0] = 0;
        other.m_allocated = other.m_used = 1;
    }

    // Appends count elements (no terminator among them) that do not lie inside this string.
    string& appendElements(const T* elements, u32 count)
    {
        --m_used;
        if (m_used + count + 1 > m_allocated)
            reallocate(m_used + count + 1);
        for (u32 i = 0; i < count; ++i)
            m_array[m_used + i] = elements[i];
        m_used += count;
        m_array[m_used] = 0;
        ++m_used;
        return *this;
    }

    void setNumber(u32 number, bool negative)
    {
        c8 digits[12];
        u32 count = 0;
        do
        {
            digits[count++] = static_cast<c8>('0' + number % 10);
            number /= 10;
        } while (number != 0);
        if (negative)
            digits[count++] = '-';
        const u32 length = count;
        adopt(takeBlock(length + 1), length + 1);
        for (u32 i = 0; i < length; ++i)
            m_array[i] = static_cast<T>(digits[length - 1 - i]);
        m_array[length] = 0;
        m_used = length + 1;
    }

    T* m_array = m_inline;
    u32 m_allocated = 1;
    u32 m_used = 1;
    T m_inline[INLINE_CAPACITY + 1];
};

using stringc = string<c8>;
using stringw = string<wchar_t>;

} // namespace core
} // namespace irr
