#include "game/flow/CSettingsFile.h"

#include "game/flow/SettingsLayout.h"
#include "game/system/SafeFileWrite.h"
#include "game/system/CNDSFile.h"

#include "engine/os/Printer.h"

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
    CNDSFile file;
    if (!file.OpenSaveFile(SETTING_FILE_NAME, false))
        return false;
    unsigned char tag[4] = {};
    if (file.Read(tag, 4) != 4)
        return false;
    const int value = tag[0] | (tag[1] << 8) | (tag[2] << 16) | (tag[3] << 24);
    if (value != CHECK_SUM)
        return false;
    file.Read(block, blockSize);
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
