// MD5 digests (RFC 1321) over OpenSSL, as the catalog checks its packs.
#pragma once

#include <cstddef>
#include <string>

namespace platform
{

class CMd5
{
public:
    //! The 16 digest bytes of data.
    static void digest(const void* data, size_t size, unsigned char out[16]);
    //! The digest as 32 upper-case hexadecimal digits, byte by byte in order.
    static std::string hexUpper(const void* data, size_t size);
};

} // namespace platform
