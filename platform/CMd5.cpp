// MD5 through OpenSSL's one-shot EVP digest.
#include "platform/CMd5.h"

#include <openssl/evp.h>

#include <cstdio>

namespace platform
{

void CMd5::digest(const void* data, size_t size, unsigned char out[16])
{
    unsigned int length = 16;
    EVP_Digest(data, size, out, &length, EVP_md5(), nullptr);
}

std::string CMd5::hexUpper(const void* data, size_t size)
{
    unsigned char bytes[16];
    digest(data, size, bytes);
    char text[33];
    for (int i = 0; i < 16; ++i)
        std::snprintf(text + 2 * i, 3, "%02X", bytes[i]);
    return std::string(text, 32);
}

} // namespace platform
