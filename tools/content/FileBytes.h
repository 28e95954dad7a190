// Writing a built file to disk, shared by the content writers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

//! Writes bytes to path (created or truncated); false with "cannot create PATH" or "cannot write PATH" in error.
bool writeBytesToFile(const std::vector<uint8_t>& bytes, const std::string& path, std::string* error);

} // namespace content
