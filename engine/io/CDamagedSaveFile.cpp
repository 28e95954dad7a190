/*
 * Judges whether a save file's size is plausible and sets a damaged file aside as a copy beside
 * the original. SizeProblem only puts a word to the fault; Keep reads the whole file into memory,
 * passes its bytes and permission bits to WriteFileReplacing and logs the outcome. errno carries
 * the reason for a failed read out to the log line, so the reading helper preserves it while
 * cleaning up.
 */
#include "engine/io/CDamagedSaveFile.h"

#include "engine/os/Printer.h"
#include "platform/SafeFileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace irr
{
namespace io
{

namespace
{
//! The whole file and its permission bits; false with errno set when it cannot be read.
bool readWithMode(const std::string& path, std::vector<unsigned char>& bytes, unsigned& mode)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    struct stat st
    {
    };
    bool ok = ::fstat(fd, &st) == 0;
    mode = static_cast<unsigned>(st.st_mode) & 0777;
    unsigned char chunk[4096];
    while (ok)
    {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A signal that interrupts the read before any data arrives is no failure, so the read is
        // simply repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            ok = n == 0;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    // close may overwrite errno, which must still hold the reason of a failed fstat or read.
    const int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    return ok;
}
} // namespace

const char* CDamagedSaveFile::SizeProblem(long long size, long long minSize, long long maxSize)
{
    if (size <= 0)
        return "empty";
    if (size < minSize)
        return "short";
    if (size > maxSize)
        return "over-long";
    return nullptr;
}

bool CDamagedSaveFile::Keep(const std::string& path, const char* why)
{
    const std::string copy = path + ".damaged";
    std::vector<unsigned char> bytes;
    unsigned mode = 0600;
    // Cleared so that an error left by some earlier call is not logged as the reason here.
    errno = 0;
    // The write runs only after a complete read, so a file that fails halfway never replaces an
    // older copy with partial bytes.
    const bool kept = readWithMode(path, bytes, mode) && WriteFileReplacing(copy, bytes.data(), bytes.size(), mode);
    std::string line = path + " is damaged (" + (why ? why : "unknown") + ")";
    if (kept)
        line += ": kept as " + copy + ", starting afresh";
    else
        line += " and could not be kept as " + copy + " (" + std::strerror(errno) + "), starting afresh";
    os::Printer::log(line.c_str(), kept ? ELL_WARNING : ELL_ERROR);
    return kept;
}

} // namespace io
} // namespace irr
