// Reads a fuzz input front to back as plain values; past its end every read gives zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

struct SFuzzReader
{
    const uint8_t* p;
    size_t n;
    template <class T> T get()
    {
        static_assert(std::is_trivially_copyable<T>::value, "plain bytes only");
        T v{};
        const size_t k = n < sizeof(T) ? n : sizeof(T);
        std::memcpy(&v, p, k);
        p += k;
        n -= k;
        return v;
    }
    void fill(void* at, size_t size)
    {
        const size_t k = n < size ? n : size;
        std::memcpy(at, p, k);
        p += k;
        n -= k;
    }
};
