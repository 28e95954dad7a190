// Writing a built file to disk, little-endian fields into built bytes and failure reasons: shared by the writers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

//! Stores value little-endian at bytes[at..at+3], which must exist.
inline void putU32At(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

//! Appends the low 16 bits of value little-endian.
inline void appendU16(std::vector<uint8_t>& bytes, uint32_t value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

//! Appends value little-endian.
inline void appendU32(std::vector<uint8_t>& bytes, uint32_t value)
{
    appendU16(bytes, value & 0xFFFF);
    appendU16(bytes, value >> 16);
}

//! Appends value little-endian in two's complement.
inline void appendI32(std::vector<uint8_t>& bytes, int32_t value)
{
    appendU32(bytes, static_cast<uint32_t>(value));
}

//! Puts reason in error (when not null) and returns false, for "return failWith(error, ...);".
inline bool failWith(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return false;
}

//! Writes bytes to path (created or truncated); false with "cannot create PATH" or "cannot write PATH" in error.
bool writeBytesToFile(const std::vector<uint8_t>& bytes, const std::string& path, std::string* error);

} // namespace content
