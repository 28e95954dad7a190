#include "game/flow/CSettingsFile.h"

#include "game/flow/SettingsLayout.h"
#include "game/system/SafeFileWrite.h"
#include "game/system/CNDSFile.h"

#include "engine/io/CDamagedSaveFile.h"
#include "engine/os/Printer.h"

#include <algorithm>
#include <cerrno>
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
    const long long whole = 4LL + (blockSize > 0 ? blockSize : 0);
    const char* why = irr::io::CDamagedSaveFile::SizeProblem(static_cast<long long>(bytes.size()), whole, whole);
    if (!why && (bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<unsigned>(bytes[3]) << 24)) !=
                    static_cast<unsigned>(CHECK_SUM))
        why = "wrong tag";
    if (why)
    {
        irr::io::CDamagedSaveFile::Keep(DocumentsPath(SETTING_FILE_NAME), why);
        return false;
    }
    std::copy(bytes.begin() + 4, bytes.end(), block);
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
