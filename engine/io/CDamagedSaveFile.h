// A save file found damaged when it is read: its reader falls back (defaults, no checkpoint, no profile) and its
// next save writes a fresh file over it. So that the player's data is not lost without a word, the damaged file is
// first kept beside it under its own name + ".damaged" (replacing an older copy), and one log line names the copy.
#pragma once

#include <string>

namespace irr
{
namespace io
{

class CDamagedSaveFile
{
public:
    //! Why a file of size bytes is damaged when a whole one holds minSize to maxSize bytes: "empty", "short" or
    //! "over-long"; null when the size fits.
    static const char* SizeProblem(long long size, long long minSize, long long maxSize);

    //! Copies the file at path to path + ".damaged" with the same permission bits (a copy may hold a password),
    //! replacing an older copy, and logs one warning naming the copy and why. False, with an error line instead,
    //! when the copy could not be written.
    static bool Keep(const std::string& path, const char* why);
};

} // namespace io
} // namespace irr
