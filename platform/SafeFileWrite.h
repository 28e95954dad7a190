// Replacing a file so that a failed or interrupted write never loses the old one: the bytes go to a temporary file
// beside it, are pushed to the disk, and the temporary file is renamed over the old one; the folder is synced too.
#pragma once

#include <cstddef>
#include <string>

namespace platform
{

//! Writes data to path through a temporary file (path + ".tmp") that replaces path once it is on the disk.
//! False, with errno describing the failure, when the file could not be replaced (the old file is then untouched).
bool WriteFileReplacing(const std::string& path, const void* data, size_t size);

} // namespace platform
