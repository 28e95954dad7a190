#include "game/flow/CSettingsFile.h"

#include "game/flow/SettingsLayout.h"
#include "game/system/SafeFileWrite.h"
#include "game/system/CNDSFile.h"

#include "engine/io/CDamagedSaveFile.h"
#include "engine/os/Printer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
void logFailure(const std::string& path)
{
    std::string message = "settings not saved: cannot replace " + path;
    if (errno != 0)
        message += std::string(" (") + std::strerror(errno) + ")";
    irr::os::Printer::log(message.c_str(), irr::ELL_ERROR);
}
} // namespace

bool CSettingsFile::Read(unsigned char* block, int blockSize)
{
    std::vector<unsigned char> bytes;
    if (!CNDSFile::ReadAllSaveFile(SETTING_FILE_NAME, bytes))
        return false;
    const std::string path = DocumentsPath(SETTING_FILE_NAME);
    // Only the tag has to be whole: a file of an older or newer version, with a shorter or longer block, keeps the
    // player's progress.
    const char* why = irr::io::CDamagedSaveFile::SizeProblem(static_cast<long long>(bytes.size()), 4, LLONG_MAX);
    if (!why && (bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<unsigned>(bytes[3]) << 24)) !=
                    static_cast<unsigned>(CHECK_SUM))
        why = "wrong tag";
    if (why)
    {
        irr::io::CDamagedSaveFile::Keep(path, why);
        return false;
    }
    const size_t size = blockSize > 0 ? static_cast<size_t>(blockSize) : 0;
    const size_t held = bytes.size() - 4;
    const size_t taken = std::min(held, size);
    std::copy(bytes.begin() + 4, bytes.begin() + 4 + static_cast<std::ptrdiff_t>(taken), block);
    std::fill(block + taken, block + size, 0);
    if (held != size)
    {
        const std::string line = path + " holds " + std::to_string(held) + " settings bytes for " +
                                 std::to_string(size) +
                                 (held < size ? ": the rest starts at zero" : ": the bytes past them are left out");
        irr::os::Printer::log(line.c_str(), irr::ELL_WARNING);
    }
    return true;
}

bool CSettingsFile::Write(const unsigned char* block, int blockSize)
{
    std::vector<unsigned char> bytes = {CHECK_SUM & 0xFF, (CHECK_SUM >> 8) & 0xFF, (CHECK_SUM >> 16) & 0xFF,
                                        (CHECK_SUM >> 24) & 0xFF};
    bytes.insert(bytes.end(), block, block + (blockSize > 0 ? blockSize : 0));
    const std::string path = DocumentsPath(SETTING_FILE_NAME);
    errno = 0;
    if (WriteFileReplacing(path, bytes.data(), bytes.size()))
        return true;
    logFailure(path);
    return false;
}
